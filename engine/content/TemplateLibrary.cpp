/*
 * Turns template names into parsed JSON documents and builds objects from them. Lookups go through
 * Document, which tries this library's own map, then DocumentCache, then the file on disk, and
 * remembers what it found. Find and Exists only test that a document can be had, while Build
 * passes it on to SceneLoader. AddFromText fills the same map directly.
 */
#include "engine/content/TemplateLibrary.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/DocumentCache.h"
#include "engine/content/JsonFile.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vs {

std::string TemplateLibrary::PathOf(const std::string& name) const {
    return world_.assetRoot() + "/templates/" + name + ".json";
}

// The map is searched before the name is checked, so a name registered by AddFromText is found
// without a file. Failures are not remembered: a later call tries again.
const nlohmann::json* TemplateLibrary::Document(const std::string& name, std::string* error) {
    if (auto it = docs_.find(name); it != docs_.end()) return it->second.get();
    // Names are file stems: refuse anything that could walk out of the templates folder.
    if (name.empty() || name.size() > 200 || name.find_first_of(std::string("/\\\0", 3)) != std::string::npos ||
        name.find("..") != std::string::npos) {
        if (error) *error = "not a template name";
        return nullptr;
    }
    std::string path = PathOf(name);
    std::shared_ptr<const nlohmann::json> doc = DocumentCache::Kept(path);
    if (!doc) {
        std::error_code ec;
        // The error_code overload returns false for an unreadable path instead of throwing.
        if (!std::filesystem::is_regular_file(path, ec)) {
            if (error) *error = "no file " + path;
            return nullptr;
        }
        std::string problem;
        doc = DocumentCache::Load(path, problem);
        if (!doc) {
            if (error) *error = problem;
            return nullptr;
        }
    }
    docs_[name] = doc;
    return doc.get();
}

bool TemplateLibrary::Exists(const std::string& name, std::string* problem) {
    return Document(name, problem) != nullptr;
}

Template TemplateLibrary::Find(const std::string& name) {
    std::string problem;
    if (!Exists(name, &problem)) {
        Log::Error("No template \"" + ClipForMessage(name) + "\": " + problem);
        return {};
    }
    return Template{name};
}

GameObject* TemplateLibrary::Build(const Template& original) {
    if (!original) {
        Log::Error("Instantiate: the template is not set");
        return nullptr;
    }
    std::string error;
    const nlohmann::json* doc = Document(original.name, &error);
    if (!doc) {
        Log::Error("Instantiate: " + error);
        return nullptr;
    }
    GameObject* go = SceneLoader::BuildObject(world_, *doc, PathOf(original.name), error);
    if (!go) {
        Log::Error(error);
        return nullptr;
    }
    // A document without a "name" key gives its object the template's name: an unnamed Crate.json
    // yields "Crate".
    if (!doc->contains("name")) go->name = original.name;
    return go;
}

bool TemplateLibrary::AddFromText(const std::string& name, const std::string& json, std::string* error) {
    auto doc = std::make_shared<nlohmann::json>();
    std::string problem;
    if (!SceneLoader::ParseText(json, name, *doc, problem)) {
        if (error) *error = problem;
        return false;
    }
    // Reached only after a successful parse, so bad text leaves an earlier document of this name
    // in place.
    docs_[name] = doc;
    return true;
}

std::vector<std::string> TemplateLibrary::FileNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(world_.assetRoot() + "/templates", ec)) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace vs
