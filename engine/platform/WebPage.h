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

    // True in the browser build.
    static bool InBrowser();
    // The page's address (empty outside the browser).
    static std::string Address();
    // Drops the address's fragment (what follows '#') without reloading, so a reload starts afresh.
    static void ClearFragment();
    // Puts the page's address with `fragment` ("#...") in the address bar and on the clipboard, where the
    // browser allows it. Nothing outside the browser.
    static void ShowLink(const std::string& fragment);
};

}  // namespace vs
