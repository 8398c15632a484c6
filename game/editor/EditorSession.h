#pragma once

#include <memory>
#include <string>

#include "game/editor/EditorLevel.h"

namespace vs {

struct ProveResult;
class World;

// The level the editor works on, kept across scene loads so that "Play" and coming back keep the level,
// its unsaved edits and its undo history. `id` is the level's file in "My levels" once it has been saved
// (empty before). Main thread only; one per thread, like every game static.
struct EditorSession {
    EditorLevel level;
    std::string id;
    bool grid = true;
    bool fromMyLevels = false;  // Back leads to "My levels", else to the main menu
    // The last finished proof, of the scene text with its hash: it outlasts a "Play" and the way back.
    std::shared_ptr<const ProveResult> proof;

    static EditorSession& Current();
    // A new, empty level for the editor's next start, named from the outset: a name given at the first
    // save would change the level after its proof.
    static void StartNew(const std::string& name = {});
    // "My level 4" for the player's fourth level, in the player's language.
    static std::string NewLevelName(World& world);
    // The saved level `id` with its document, for the editor's next start.
    static void Open(const std::string& id, EditorDocument document);
};

}  // namespace vs
