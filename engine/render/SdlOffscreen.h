#pragma once

struct SDL_Renderer;
struct SDL_Surface;

namespace vs {

// A software renderer drawing into a surface of its own: frames without a window or a display (headless
// screenshots, benchmarks, tests). Needs no SDL video subsystem. Owns the surface and the renderer; textures
// made for this renderer must be destroyed before it.
class SdlOffscreen final {
  public:
    SdlOffscreen(int width, int height);
    ~SdlOffscreen();
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;

    // False (logged) when the surface or the renderer could not be made.
    bool ok() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }
    int width() const;
    int height() const;
    // The colour at a pixel (y down from the top edge) as 0xAARRGGBB; 0 outside. Draw calls are flushed
    // first.
    unsigned ReadPixel(int x, int y) const;

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace vs
