#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vs {

class World;
class GameObject;

// Builds objects from scene and template documents. Every problem is reported as one message naming the
// file, object, component and field; a failed build leaves nothing behind in the world.
class SceneLoader final {
public:
    static bool ParseFile(const std::string& path, nlohmann::json& out, std::string& error);
    static bool ParseText(const std::string& text, const std::string& label, nlohmann::json& out,
                          std::string& error);

    // Builds the objects of a scene document ({"objects": [...]}) detached, in file order.
    static bool BuildScene(World& world, const nlohmann::json& doc, const std::string& file,
                           std::vector<GameObject*>& roots, std::string& error);
    // Builds one object document (a template) detached.
    static GameObject* BuildObject(World& world, const nlohmann::json& def, const std::string& file,
                                   std::string& error);
};

}  // namespace vs
