#pragma once

#include <cstddef>
#include <optional>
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
    // Offers `text` as a file download named `fileName` (a level exported in the browser).
    static void OfferDownload(const std::string& fileName, const std::string& text);
    // Opens the browser's file chooser; the chosen file's text arrives later through TakePickedFile.
    static void PickFile();
    // The text of a file the player chose since the last call, at most `maxBytes` (larger files are dropped).
    static std::optional<std::string> TakePickedFile(size_t maxBytes);
};

}  // namespace vs
