/*
 * Pairs a 32-bit surface in memory with a software renderer that draws into it. The constructor
 * stops at the first failure and leaves null pointers, which the size and pixel reads and the
 * destructor check for.
 */
#include "engine/render/SdlOffscreen.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace vs {

SdlOffscreen::SdlOffscreen(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Error(std::string("Cannot make an offscreen surface: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) Log::Error(std::string("Cannot make a software renderer: ") + SDL_GetError());
}

SdlOffscreen::~SdlOffscreen() {
    // The renderer draws into the surface, so it has to go first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int SdlOffscreen::width() const { return surface_ ? surface_->w : 0; }
int SdlOffscreen::height() const { return surface_ ? surface_->h : 0; }

unsigned SdlOffscreen::ReadPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    if (renderer_) SDL_RenderFlush(renderer_);
    // Pitch is in bytes and may exceed width * 4, so the row is found in bytes.
    const auto* row =
        reinterpret_cast<const Uint8*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    return reinterpret_cast<const Uint32*>(row)[x];
}

}  // namespace vs
