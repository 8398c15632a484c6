#pragma once

struct SDL_Window;

namespace vs {

// How a window's frames are drawn: through SDL's renderer of the window (the GPU), or by our own software
// renderer into the window's framebuffer (SoftwareWindow).
enum class WindowRendering { Gpu, Software };

// The GPU wherever there is one. An X server without direct rendering (a virtual one such as Xvfb, or a
// machine without a GPU driver) could only run OpenGL emulated on the CPU, which there takes several times
// longer to start, about 80 MiB more memory and longer per frame than our software renderer: that gets the
// software one. SDL_RENDER_DRIVER=software asks for the software renderer everywhere, any other value for
// SDL's renderer. Main thread, after the window is made.
WindowRendering ChooseWindowRendering(SDL_Window* window);

}  // namespace vs
