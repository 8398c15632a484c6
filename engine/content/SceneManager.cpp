/*
 * Keeps the list of scene names and swaps the world's active scene for one built from a JSON
 * document. Requests only store a name, and perhaps a text, which ApplyPendingLoad later takes and
 * passes to LoadSceneNow or LoadSceneFromText. Both get a parsed document in their own way and end
 * in Replace, which touches the current scene only once the new objects are built.
 */
#include "engine/content/SceneManager.h"

#include <filesystem>

#include "engine/content/DocumentCache.h"
#include "engine/content/JsonFile.h"
#include "engine/content/Layers.h"
#include "engine/content/LoadContext.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vs {

namespace {

// A scene name is a file stem in scenes/: nothing that walks out of the folder or that no file system takes.
bool IsSceneName(const std::string& name) {
    // The explicit length 3 keeps the NUL in the set of refused characters; without it the string
    // would end before it. Two dots are refused anywhere, so "a..b" is no scene name either.
    return !name.empty() && name.size() <= 200 && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           name.find("..") == std::string::npos;
}

}  // namespace

// Everything is checked before anything is stored, so a failed read leaves the earlier scene list
// and layer names in place. A document without "layers" leaves the layer names as they were.
bool SceneManager::LoadBuildList(std::string* error) {
    std::string path = world_.assetRoot() + "/build.json";
    std::string problem;
    auto fail = [&](const std::string& text) {
        if (error) *error = text;
        return false;
    };
    std::shared_ptr<const nlohmann::json> parsed = DocumentCache::Load(path, problem);
    if (!parsed) return fail(problem);
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        return fail(path + ": expected {\"scenes\": [names...]}");
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "scenes" && it.key() != "layers") {
            return fail(path + ": unknown field \"" + ClipForMessage(it.key()) + "\" (expected scenes, layers)");
        }
    }
    std::vector<std::string> names;
    for (const auto& s : doc["scenes"]) {
        if (!s.is_string()) return fail(path + ": scene names are strings, got " + DescribeJson(s));
        names.push_back(s.get<std::string>());
        if (!IsSceneName(names.back())) return fail(path + ": \"" + ClipForMessage(names.back()) + "\" is not a scene name");
    }
    if (doc.contains("layers")) {
        const auto& list = doc["layers"];
        if (!list.is_array()) return fail(path + ": \"layers\" is a list of names, got " + DescribeJson(list));
        if (list.size() > 32) {
            return fail(path + ": \"layers\" names " + std::to_string(list.size()) + " layers; there are 32");
        }
        std::vector<std::string> layers;
        for (const auto& l : list) {
            if (!l.is_string()) return fail(path + ": layer names are strings, got " + DescribeJson(l));
            layers.push_back(l.get<std::string>());
        }
        Layers::SetNames(layers);
    }
    names_ = std::move(names);
    return true;
}

// A name listed twice gives its first index.
int SceneManager::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// The range check comes before the cast, which would turn -1 into a huge index. With an empty list
// even index 0 gives an empty name, which ApplyPendingLoad relies on.
std::string SceneManager::NameOf(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return {};
    return names_[static_cast<size_t>(buildIndex)];
}

std::string SceneManager::PathOf(const std::string& name) const {
    return world_.assetRoot() + "/scenes/" + name + ".json";
}

void SceneManager::LoadScene(const std::string& name) {
    pending_ = name;
    // Clears any text queued earlier in the frame, which would otherwise be loaded under this
    // name.
    pendingText_.reset();
}

void SceneManager::LoadSceneFromTextLater(const std::string& name, std::string text) {
    pending_ = name;
    pendingText_ = std::move(text);
}

// The index is turned into a name at once. One outside the list is logged and leaves an earlier
// request standing.
void SceneManager::LoadScene(int buildIndex) {
    std::string name = NameOf(buildIndex);
    if (name.empty()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list");
        return;
    }
    pending_ = name;
    pendingText_.reset();
}

bool SceneManager::LoadSceneNow(const std::string& name, std::string* error) {
    auto fail = [&](const std::string& text) {
        if (error) *error = text;
        return false;
    };
    // Must come before PathOf, which puts the name into the path as it is.
    if (!IsSceneName(name)) {
        return fail("\"" + ClipForMessage(name, 80) + "\" is not a scene name");
    }
    std::string path = PathOf(name);
    // A kept document has been read and parsed already, so the file checks are skipped for it.
    std::shared_ptr<const nlohmann::json> doc = DocumentCache::Kept(path);
    if (!doc) {
        std::error_code ec;
        // With the error code this does not throw; a path that cannot be examined counts as no
        // file.
        if (!std::filesystem::is_regular_file(path, ec)) {
            return fail("Scene '" + ClipForMessage(name, 80) + "' couldn't be loaded: no file " +
                        ClipForMessage(path, 200));
        }
        std::string problem;
        doc = DocumentCache::Load(path, problem);
        if (!doc) return fail(problem);
    }
    return Replace(name, path, *doc, error);
}

// No path is built from the name here, so it is not checked as a scene name; it stands in for the
// file in error messages.
bool SceneManager::LoadSceneFromText(const std::string& name, const std::string& text, std::string* error) {
    nlohmann::json doc;
    std::string problem;
    if (!SceneLoader::ParseText(text, name, doc, problem)) {
        if (error) *error = problem;
        return false;
    }
    return Replace(name, name, doc, error);
}

// The order matters. Building comes first, so a bad document returns with the current scene
// untouched. The old name is copied before its Scene is replaced, and the new roots stay detached
// until the old objects are unloaded and the new Scene is active.
bool SceneManager::Replace(const std::string& name, const std::string& path, const nlohmann::json& doc,
                           std::string* error) {
    std::vector<GameObject*> roots;
    std::string problem;
    if (!SceneLoader::BuildScene(world_, doc, path, roots, problem)) {
        if (error) *error = problem;
        return false;
    }
    previousName_ = world_.activeScene().name();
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
    std::optional<std::string> text = std::move(pendingText_);
    // The request is cleared before loading, so one made while the new scene comes up is kept for
    // the next call instead of being wiped.
    pending_.reset();
    pendingText_.reset();
    std::string error;
    if (text ? LoadSceneFromText(name, *text, &error) : LoadSceneNow(name, &error)) return;
    Log::Error(error);
    std::string fallback = NameOf(0);
    // With the list Menu, Level1 and a request for a missing Level9, the error is logged and Menu
    // is loaded. A failed scene that is itself the first is not tried again.
    if (!fallback.empty() && fallback != name && LoadSceneNow(fallback, &error)) return;
    // By now the error holds the fallback's own message; the current scene then stays.
    if (!fallback.empty() && fallback != name) Log::Error(error);
}

}  // namespace vs
