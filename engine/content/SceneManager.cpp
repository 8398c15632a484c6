#include "engine/content/SceneManager.h"

#include <filesystem>

#include "engine/content/Layers.h"
#include "engine/content/LoadContext.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vs {

bool SceneManager::LoadBuildList(std::string* error) {
    std::string path = world_.assetRoot() + "/build.json";
    nlohmann::json doc;
    std::string problem;
    auto fail = [&](const std::string& text) {
        if (error) *error = text;
        return false;
    };
    if (!SceneLoader::ParseFile(path, doc, problem)) return fail(problem);
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        return fail(path + ": expected {\"scenes\": [names...]}");
    }
    std::vector<std::string> names;
    for (const auto& s : doc["scenes"]) {
        if (!s.is_string()) return fail(path + ": scene names are strings, got " + DescribeJson(s));
        names.push_back(s.get<std::string>());
    }
    if (doc.contains("layers")) {
        std::vector<std::string> layers;
        for (const auto& l : doc["layers"]) {
            if (!l.is_string()) return fail(path + ": layer names are strings, got " + DescribeJson(l));
            layers.push_back(l.get<std::string>());
        }
        Layers::SetNames(layers);
    }
    names_ = std::move(names);
    return true;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string SceneManager::NameOf(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return {};
    return names_[static_cast<size_t>(buildIndex)];
}

std::string SceneManager::PathOf(const std::string& name) const {
    return world_.assetRoot() + "/scenes/" + name + ".json";
}

void SceneManager::LoadScene(const std::string& name) { pending_ = name; }

void SceneManager::LoadScene(int buildIndex) {
    std::string name = NameOf(buildIndex);
    if (name.empty()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list");
        return;
    }
    pending_ = name;
}

bool SceneManager::LoadSceneNow(const std::string& name, std::string* error) {
    auto fail = [&](const std::string& text) {
        if (error) *error = text;
        return false;
    };
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        return fail("\"" + name + "\" is not a scene name");
    }
    std::string path = PathOf(name);
    if (!std::filesystem::exists(path)) return fail("Scene '" + name + "' couldn't be loaded: no file " + path);
    nlohmann::json doc;
    std::string problem;
    if (!SceneLoader::ParseFile(path, doc, problem)) return fail(problem);
    return Replace(name, path, doc, error);
}

bool SceneManager::LoadSceneFromText(const std::string& name, const std::string& text, std::string* error) {
    nlohmann::json doc;
    std::string problem;
    if (!SceneLoader::ParseText(text, name, doc, problem)) {
        if (error) *error = problem;
        return false;
    }
    return Replace(name, name, doc, error);
}

bool SceneManager::Replace(const std::string& name, const std::string& path, const nlohmann::json& doc,
                           std::string* error) {
    std::vector<GameObject*> roots;
    std::string problem;
    if (!SceneLoader::BuildScene(world_, doc, path, roots, problem)) {
        if (error) *error = problem;
        return false;
    }
    world_.UnloadSceneObjects();
    world_.SetActiveScene(std::make_unique<Scene>(name, BuildIndexOf(name)));
    world_.Adopt(roots);
    return true;
}

const Scene& SceneManager::GetActiveScene() const { return world_.activeScene(); }
int SceneManager::activeBuildIndex() const { return world_.activeScene().buildIndex(); }
const std::string& SceneManager::activeName() const { return world_.activeScene().name(); }

void SceneManager::ApplyPendingLoad() {
    if (!pending_) return;
    std::string name = *pending_;
    pending_.reset();
    std::string error;
    if (LoadSceneNow(name, &error)) return;
    Log::Error(error);
    std::string fallback = NameOf(0);
    if (!fallback.empty() && fallback != name && LoadSceneNow(fallback, &error)) return;
    if (!fallback.empty() && fallback != name) Log::Error(error);
}

}  // namespace vs
