#pragma once

#include <string>

namespace vs {

class World;

// Playing one of the player's own levels. Such a level charges no fee, pays no coins and writes no progress:
// levelReached, the 25 levels' scores, medals and records stay as they are. Its end panels' menu and next
// buttons lead back to where it was started from, and its restart is free. Main thread only.
namespace CustomLevelPlay {

enum class Origin { MyLevels, Editor };

// The scene name a custom level plays under: never a file name, so it never meets a shipped scene.
inline constexpr const char* kScenePrefix = "MyLevels/";
// The scene "My levels" lives in and the editor's scene, where the end panels lead back to.
inline constexpr const char* kMyLevelsScene = "GameScene";
inline constexpr const char* kEditorScene = "Editor";

// Requests the level's scene for the end of this frame (like SceneManager::LoadScene). `levelId` may be
// empty (an unsaved level from the editor, a share link). The scene played is the one the editor makes of
// the text's level (EditorLevel::FromSceneText, then ToSceneText), so a hand-made or damaged file can bring
// in nothing the editor would not; false, with the reason in `error`, when the text is no editor level.
bool Start(World& world, const std::string& levelId, const std::string& sceneText, Origin origin,
           std::string* error = nullptr);
// True while the active scene of `world` is a custom level started here.
bool Active(World& world);
const std::string& LevelId();
Origin StartedFrom();
// Plays the same level again from its text.
void Restart(World& world);
// Back to "My levels" or the editor; forgets the level.
void Leave(World& world);
// The scene a Leave goes to, by origin.
const char* ReturnScene(Origin origin);
// True once after a Leave, with where it came back to: the arriving scene opens its "My levels" page (or the
// editor its level) then.
bool TakeReturn(Origin* origin);

}  // namespace CustomLevelPlay

}  // namespace vs
