/*
 * Pairs a window's framebuffer with a software renderer and the surface it draws into, and
 * rebuilds them when the framebuffer is replaced. Remake chooses between drawing in place and
 * drawing to a separate surface, and Present follows that choice through copy_. A frame therefore
 * runs as Current, Remake if that is false, drawing, then Present.
 */
#include "engine/platform/SoftwareWindow.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace vs {

SoftwareWindow::SoftwareWindow(SDL_Window* window) : window_(window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

SoftwareWindow::~SoftwareWindow() { Release(); }

void SoftwareWindow::Release() {
    // The renderer targets drawn_, so it goes before that surface is freed.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (drawn_) SDL_FreeSurface(drawn_);  // a view leaves the framebuffer's pixels alone
    drawn_ = nullptr;
    framebuffer_ = nullptr;
}

bool SoftwareWindow::Current() const {
    if (!renderer_ || resized_) return false;
    SDL_Surface* now = SDL_GetWindowSurface(window_);
    // A replacement may reuse the old address, so the sizes are compared as well. framebuffer_ is
    // non-null here, so a null result fails the first test and is never dereferenced.
    return now == framebuffer_ && now->w == drawn_->w && now->h == drawn_->h;
}

bool SoftwareWindow::Remake() {
    Release();
    resized_ = false;
    framebuffer_ = SDL_GetWindowSurface(window_);
    if (!framebuffer_) {
        Log::Error(std::string("Cannot get the window's framebuffer: ") + SDL_GetError());
        return false;
    }
    // Our sprite rasteriser draws ARGB; X ignores the top byte of its 32-bit RGB pixels, so the same memory
    // serves as both.
    const Uint32 format = framebuffer_->format->format;
    copy_ = format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888;
    drawn_ = copy_
                 ? SDL_CreateRGBSurfaceWithFormat(0, framebuffer_->w, framebuffer_->h, 32,
                                                  SDL_PIXELFORMAT_ARGB8888)
                 : SDL_CreateRGBSurfaceWithFormatFrom(framebuffer_->pixels, framebuffer_->w, framebuffer_->h,
                                                      32, framebuffer_->pitch, SDL_PIXELFORMAT_ARGB8888);
    if (drawn_) {
        // Without this, the copy in Present would blend by alpha instead of replacing the
        // framebuffer's pixels.
        SDL_SetSurfaceBlendMode(drawn_, SDL_BLENDMODE_NONE);
        renderer_ = SDL_CreateSoftwareRenderer(drawn_);
    }
    if (!renderer_) {
        Log::Error(std::string("Cannot make a software renderer for the window: ") + SDL_GetError());
        Release();
        return false;
    }
    return true;
}

void SoftwareWindow::Present() {
    if (!renderer_) return;
    SDL_RenderPresent(renderer_);  // a surface's renderer only finishes its queued drawing here
    if (copy_) SDL_BlitSurface(drawn_, nullptr, framebuffer_, nullptr);
    SDL_UpdateWindowSurface(window_);
}

}  // namespace vs
