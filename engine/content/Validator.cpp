#include "engine/content/Validator.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/content/SceneLoader.h"
#include "engine/content/SceneManager.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/World.h"

namespace vs {

std::vector<std::string> ValidateAssets(World& world) {
    std::vector<std::string> problems;
    std::string error;
    if (!world.scenes().LoadBuildList(&error)) problems.push_back(error);

    std::set<std::string> sceneNames(world.scenes().sceneNames().begin(), world.scenes().sceneNames().end());
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(world.assetRoot() + "/scenes", ec)) {
        if (entry.path().extension() == ".json") sceneNames.insert(entry.path().stem().string());
    }
    for (const std::string& name : sceneNames) {
        std::string path = world.scenes().PathOf(name);
        if (!std::filesystem::exists(path)) {
            problems.push_back("build.json names scene '" + name + "' but there is no file " + path);
            continue;
        }
        nlohmann::json doc;
        std::vector<GameObject*> roots;
        if (!SceneLoader::ParseFile(path, doc, error) || !SceneLoader::BuildScene(world, doc, path, roots, error)) {
            problems.push_back(error);
            continue;
        }
        world.DiscardDetached(roots);
    }
    for (const std::string& name : world.templates().FileNames()) {
        const nlohmann::json* doc = world.templates().Document(name, &error);
        if (!doc) {
            problems.push_back(error);
            continue;
        }
        GameObject* go = SceneLoader::BuildObject(world, *doc, world.templates().PathOf(name), error);
        if (!go) {
            problems.push_back(error);
            continue;
        }
        world.DiscardDetached({go});
    }
    return problems;
}

}  // namespace vs
