#pragma once

#include <string>

#include "game/editor/EditorLevel.h"

namespace vs {

// The level the editor works on, kept across scene loads so that "Play" and coming back keep the level,
// its unsaved edits and its undo history. `id` is the level's file in "My levels" once it has been saved
// (empty before). Main thread only; one per thread, like every game static.
struct EditorSession {
    EditorLevel level;
    std::string id;
    bool grid = true;
    bool fromMyLevels = false;  // Back leads to "My levels", else to the main menu

    static EditorSession& Current();
    // A new, empty level for the editor's next start.
    static void StartNew();
    // The saved level `id` with its document, for the editor's next start.
    static void Open(const std::string& id, EditorDocument document);
};

}  // namespace vs
