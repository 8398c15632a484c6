#pragma once

#include <string>

namespace vs {

// The browser page around the game (web build only; elsewhere Install does nothing).
//
// Saves: the save folder (SDL_GetPrefPath, under /libsdl) is an IndexedDB-backed file system that the page
// loads before main. SaveStore keeps its rules there (temp file, rename, damaged file moved aside); after
// each such change the folder is flushed to IndexedDB, and when the tab is hidden the store saves and
// flushes at once, since a hidden tab runs no more frames and may be closed without notice.
//
// Main thread only; Install once before the first scene loads.
class WebPage final {
  public:
    static void Install();
    // Tells the page that a frame of `scene` was drawn, once per scene shown: the first call hides its
    // loading cover.
    static void SceneShown(const std::string& scene);
};

}  // namespace vs
