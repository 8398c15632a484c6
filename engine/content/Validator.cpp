/*
 * Builds the game's content without waking it and gathers problems as lines of text, so one run
 * can report many. ValidateAssets works through the build list, the scenes, the templates and then
 * the remaining files under the asset root, while ValidateSceneText takes one scene held as text.
 * Both run the checks registered through AddSceneCheck, so a check must be added before the
 * validation it is meant for. The checks read the built objects first; only then do the roots go
 * to World::DiscardDetached.
 */
#include "engine/content/Validator.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/content/JsonFile.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/SceneManager.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/localization/LanguageType.h"
#include "engine/localization/StringTables.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"

namespace vs {

namespace {

// Built on the first call, so a check can be added from another source file's static initialiser,
// whatever the initialisation order.
std::vector<SceneCheck>& SceneChecks() {
    static std::vector<SceneCheck> checks;
    return checks;
}

// Ignores case in the file's name only: `extension` must be given in lower case with its dot.
// Hero.PNG yields .PNG, then .png, which matches ".png". The lambda takes unsigned char because
// tolower is undefined for negative values other than EOF.
bool HasExtension(const std::filesystem::path& file, const char* extension) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == extension;
}

// Everything that no scene names is checked too: a file the game opens only in some menu or on some
// device must not wait for a player to find that it is broken. Scenes, templates and build.json have had
// their own pass.
void ValidateOtherFiles(const std::string& root, std::vector<std::string>& problems) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Given an error code, the constructor reports an unreadable root through it instead of
    // throwing.
    fs::recursive_directory_iterator it(root, ec), end;
    if (ec) {
        problems.push_back(root + ": cannot list the asset folder: " + ec.message());
        return;
    }
    std::vector<fs::path> files;
    for (; it != end; it.increment(ec)) {
        if (ec) {
            problems.push_back(root + ": cannot list the asset folder: " + ec.message());
            break;
        }
        std::error_code kind;
        if (it->is_regular_file(kind)) files.push_back(it->path());
    }
    // Directory order is unspecified; sorting keeps the report in the same order from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string relative = fs::relative(file, root, ec).generic_string();
        // The first part of the path: animations/ui/menu.json gives animations. A file directly in
        // the root has no slash, so find returns npos and substr keeps the whole name.
        const std::string folder = relative.substr(0, relative.find('/'));
        std::string error;
        if (relative == "build.json" || folder == "scenes" || folder == "templates") continue;
        if (folder == "animations" && HasExtension(file, ".json")) {
            if (!AnimatorController::Load(root, relative, error)) problems.push_back(error);
        } else if (folder == "localization" && HasExtension(file, ".json")) {
            if (!LanguageFromName(file.stem().string())) {
                problems.push_back(file.string() + ": not named after one of the game's languages");
            } else if (!StringTables::LoadFile(file, error)) {
                problems.push_back(error);
            }
        } else if (HasExtension(file, ".json")) {
            nlohmann::json doc;
            if (!LoadJsonFile(file, doc, error)) problems.push_back(error);
        } else if (HasExtension(file, ".svg") || HasExtension(file, ".png")) {
            Sprite sprite;
            if (!Sprite::Load(root, relative, 100.f, sprite, error)) problems.push_back(error);
        } else if (HasExtension(file, ".wav")) {
            AudioClip clip;
            if (!AudioClip::Load(root, relative, clip, error)) problems.push_back(error);
        } else {
            // An unknown extension is itself a problem, so a stray notes.txt in the root is
            // reported.
            problems.push_back(file.string() + ": not a kind of file the game reads");
        }
    }
}

}  // namespace

void AddSceneCheck(SceneCheck check) { SceneChecks().push_back(std::move(check)); }

std::vector<std::string> ValidateSceneText(World& world, const std::string& name, const std::string& text) {
    std::vector<std::string> problems;
    nlohmann::json doc;
    std::vector<GameObject*> roots;
    std::string error;
    // Building is tried only once the text has parsed. Either failure adds one line and returns
    // before the scene checks, which need a fully built scene.
    if (!SceneLoader::ParseText(text, name, doc, error) || !SceneLoader::BuildScene(world, doc, name, roots, error)) {
        problems.push_back(error);
        return problems;
    }
    for (const SceneCheck& check : SceneChecks()) check(name, roots, problems);
    world.DiscardDetached(roots);
    return problems;
}

std::vector<std::string> ValidateAssets(World& world) {
    std::vector<std::string> problems;
    std::string error;
    if (!world.scenes().LoadBuildList(&error)) problems.push_back(error);

    // A set, so a scene found both in the build list and in the folder is checked once, in name
    // order. When the build list fails to load, the folder's scenes are still checked.
    std::set<std::string> sceneNames(world.scenes().sceneNames().begin(), world.scenes().sceneNames().end());
    std::error_code ec;
    // With an error code, a missing scenes folder gives an empty range, not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(world.assetRoot() + "/scenes", ec)) {
        if (entry.path().extension() == ".json") sceneNames.insert(entry.path().stem().string());
    }
    for (const std::string& name : sceneNames) {
        std::string path = world.scenes().PathOf(name);
        std::error_code exists;
        if (!std::filesystem::is_regular_file(path, exists)) {
            problems.push_back("build.json names scene '" + name + "' but there is no file " + path);
            continue;
        }
        nlohmann::json doc;
        std::vector<GameObject*> roots;
        if (!SceneLoader::ParseFile(path, doc, error) || !SceneLoader::BuildScene(world, doc, path, roots, error)) {
            problems.push_back(error);
            continue;
        }
        for (const SceneCheck& check : SceneChecks()) check(name, roots, problems);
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
    ValidateOtherFiles(world.assetRoot(), problems);
    return problems;
}

}  // namespace vs
