#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Template.h"

namespace vs {

class World;
class GameObject;

// The object templates of the asset folder (templates/<Name>.json, one root object each), parsed on first
// use and kept. Owned by the World.
class TemplateLibrary final {
public:
    explicit TemplateLibrary(World& world) : world_(world) {}

    // The parsed document, or null with the parse problem in `error`.
    const nlohmann::json* Document(const std::string& name, std::string* error = nullptr);
    bool Exists(const std::string& name, std::string* problem = nullptr);
    // An empty Template (and a logged error) when there is no such template.
    Template Find(const std::string& name);
    // Builds a detached object from the template (World::Instantiate makes it live). Null on failure.
    GameObject* Build(const Template& original);
    // Registers a template from text, as if it were a file (tests, tools).
    bool AddFromText(const std::string& name, const std::string& json, std::string* error = nullptr);
    // Names of every template file in the asset folder.
    std::vector<std::string> FileNames() const;
    std::string PathOf(const std::string& name) const;
    // The world whose asset folder this library reads (field readers resolve asset paths through it).
    World& world() const { return world_; }

private:
    World& world_;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> docs_;
};

}  // namespace vs
