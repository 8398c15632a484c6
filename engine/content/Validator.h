#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vs {

class GameObject;
class World;

// A check of the game's own on one built scene (its root objects, not yet woken); adds one line per problem.
using SceneCheck = std::function<void(const std::string& scene, const std::vector<GameObject*>& roots,
                                      std::vector<std::string>& problems)>;
// Runs `check` on every scene that ValidateAssets builds.
void AddSceneCheck(SceneCheck check);

// Builds one scene from text through the strict loader without waking it and runs every scene check on it;
// one line per problem (empty when all is well). Player-made levels go through this.
std::vector<std::string> ValidateSceneText(World& world, const std::string& name, const std::string& text);

// Loads every scene of the build list and of scenes/, and every template, without waking anything;
// returns one line per problem (empty when all is well).
std::vector<std::string> ValidateAssets(World& world);

}  // namespace vs
