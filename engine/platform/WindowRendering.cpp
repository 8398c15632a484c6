#include "engine/platform/WindowRendering.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

namespace vs {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// Whether the X server offers a GPU to its clients: Mesa's drivers need DRI2 or DRI3, NVIDIA's its own
// extension. libX11 is looked up at run time, as SDL itself does, so the game links no X library.
bool X11HasDirectRendering(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (!x11) return true;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
    bool direct = query == nullptr;
    for (const char* name : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (!direct && query(info.info.x11.display, name, &opcode, &event, &error)) direct = true;
    }
    SDL_UnloadObject(x11);
    return direct;
}
#endif

}  // namespace

WindowRendering ChooseWindowRendering(SDL_Window* window) {
    if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER); asked && *asked) {
        return SDL_strcasecmp(asked, "software") == 0 ? WindowRendering::Software : WindowRendering::Gpu;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0 && !X11HasDirectRendering(window)) {
        return WindowRendering::Software;
    }
#else
    (void)window;
#endif
    return WindowRendering::Gpu;
}

}  // namespace vs
