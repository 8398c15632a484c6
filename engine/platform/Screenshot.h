#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace vs {

// Writes frames as PNG files. Main thread only.
class Screenshot final {
  public:
    Screenshot() = delete;

    // Reads back what `renderer` has drawn into its current target and writes it; call before presenting
    // (a window's back buffer is undefined after a present). False, with the problem logged, on failure.
    static bool SaveRenderer(SDL_Renderer* renderer, const std::string& path);
    static bool SaveSurface(SDL_Surface* surface, const std::string& path);

    // "<folder>/screenshot-<n>.png" for the smallest n >= 1 that names no existing file.
    static std::string NextFreePath(const std::string& folder = ".");
};

}  // namespace vs
