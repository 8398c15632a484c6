/*
 * Remembers which custom level is being played, so that it can be recognised, restarted and left.
 * Start rebuilds the given text through the editor's own reader and writer, stores the result and
 * requests the scene; Restart requests the stored text again. Leave clears the record but keeps
 * the origin, the id and a flag that TakeReturn hands out once. The record is shared by these
 * functions and kept per thread.
 */
#include "game/editor/CustomLevelPlay.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/editor/EditorLevel.h"

namespace vs {

namespace {

struct Playing {
    std::string sceneName;  // empty: no custom level
    std::string levelId;
    std::string text;
    CustomLevelPlay::Origin origin = CustomLevelPlay::Origin::MyLevels;
    bool returning = false;
};

Playing& State() {
    static thread_local Playing state;
    return state;
}

}  // namespace

namespace CustomLevelPlay {

bool Start(World& world, const std::string& levelId, const std::string& sceneText, Origin origin,
           std::string* error) {
    std::string problem;
    const std::optional<EditorDocument> doc = EditorLevel::FromSceneText(world, sceneText, &problem);
    // Either step failing leaves `text` empty with its reason in `problem`, so one test covers
    // both, and the stored state is untouched.
    std::string text = doc ? EditorLevel(*doc).ToSceneText(world.assetRoot(), &problem) : std::string();
    if (text.empty()) {
        Log::Error("Custom level couldn't be played: " + problem);
        if (error) *error = problem;
        return false;
    }
    Playing& state = State();
    state.sceneName = std::string(kScenePrefix) + (levelId.empty() ? "unsaved" : levelId);
    state.levelId = levelId;
    state.text = text;
    state.origin = origin;
    state.returning = false;
    // The copy in the state has to be taken before this move, since Restart loads from it.
    world.scenes().LoadSceneFromTextLater(state.sceneName, std::move(text));
    return true;
}

// The name alone is not enough: a test may load any text under any name, and only a level started here
// keeps no records.
bool Active(World& world) {
    const Playing& state = State();
    if (state.sceneName.empty()) return false;
    const SceneManager& scenes = world.scenes();
    return scenes.activeBuildIndex() < 0 && scenes.activeName() == state.sceneName;
}

const std::string& LevelId() { return State().levelId; }
Origin StartedFrom() { return State().origin; }

void Restart(World& world) {
    Playing& state = State();
    if (state.sceneName.empty()) return;
    world.scenes().LoadSceneFromTextLater(state.sceneName, state.text);
}

const char* ReturnScene(Origin origin) { return origin == Origin::Editor ? kEditorScene : kMyLevelsScene; }

void Leave(World& world) {
    Playing& state = State();
    const Origin origin = state.origin;
    const std::string id = state.levelId;
    // Wiping the scene name makes Active false at once and Restart a no-op; the origin and id were
    // saved above to survive this.
    state = Playing{};
    state.origin = origin;
    state.levelId = id;  // the editor reopens this level
    state.returning = true;
    world.scenes().LoadScene(ReturnScene(origin));
}

bool TakeReturn(Origin* origin) {
    Playing& state = State();
    if (!state.returning) return false;
    state.returning = false;
    if (origin) *origin = state.origin;
    return true;
}

}  // namespace CustomLevelPlay

}  // namespace vs
