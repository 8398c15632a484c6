#pragma once

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace vs {

// A window drawn by the software renderer. Where the window's framebuffer is 32-bit RGB (X11's always is)
// the renderer draws straight into it; any other framebuffer gets a surface of our own that each present
// copies over. SDL replaces the framebuffer when the window changes size, and with it this renderer: every
// texture made for the old one must be gone before Remake.
//
// Construct it before the window's framebuffer is first used: it switches SDL's GPU-backed framebuffer
// off, which is what keeps OpenGL from being loaded at all. Owned by the window's owner and destroyed
// before the window; main thread only.
class SoftwareWindow final {
  public:
    explicit SoftwareWindow(SDL_Window* window);
    ~SoftwareWindow();
    SoftwareWindow(const SoftwareWindow&) = delete;
    SoftwareWindow& operator=(const SoftwareWindow&) = delete;

    // The window changed size (its size-changed event): SDL makes a new framebuffer at its next use.
    void WindowResized() { resized_ = true; }
    // False once the window's framebuffer is no longer the one drawn into: call Remake.
    bool Current() const;
    // Makes the renderer for the window's current framebuffer; false (logged) when it cannot be made.
    bool Remake();
    // Shows what was drawn.
    void Present();

    // Null until a Remake succeeds.
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return drawn_; }

  private:
    void Release();

    SDL_Window* window_;
    SDL_Surface* framebuffer_ = nullptr;  // the window's, owned by SDL
    SDL_Surface* drawn_ = nullptr;        // what the renderer draws into: a view of the framebuffer or a copy
    SDL_Renderer* renderer_ = nullptr;
    bool copy_ = false;
    bool resized_ = false;
};

}  // namespace vs
