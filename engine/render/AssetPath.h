#pragma once

#include <string>

namespace vs {

class LoadContext;

// Paths of asset files (sprites, sounds, animation controllers) as scene files and code write them:
// relative to the asset folder with '/' separators, e.g. "sprites/pig.svg". Shared by render and audio.
class AssetPath final {
  public:
    // Empty when `relative` is a clean relative path; otherwise why it is not (empty, absolute, "..").
    static std::string Problem(const std::string& relative);
    static std::string Join(const std::string& root, const std::string& relative);
    static bool IsFile(const std::string& root, const std::string& relative);
    // The asset folder of the world that is loading the document.
    static const std::string& RootOf(LoadContext& ctx);
    // The asset folder of the current world (the source tree's when there is none).
    static std::string CurrentRoot();
};

}  // namespace vs
