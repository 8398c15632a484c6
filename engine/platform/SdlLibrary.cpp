// libSDL2 opened at its first use. Linked the usual way it loads some fifty libraries (X11, Wayland, the
// sound servers, their codecs) before main, most of a short headless run's life, although a headless run
// without a screenshot calls no SDL function at all. The game is therefore linked without it, and these
// definitions of the SDL functions the engine calls stand in for SDL's own: the first call of any opens the
// library, each one looks its function up once and then calls straight through.
// A link that finds one more SDL function undefined wants one more line below.
// The browser build links SDL in and calls it directly.
#if !defined(__EMSCRIPTEN__)

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// Returns the one handle to SDL2, opening the library on the first call. It never returns null,
// since a failed open ends the process, so Resolve uses the result unchecked. Nothing closes the
// handle: the forwarders keep pointers into the library for the rest of the run.
void* Library() {
    // A function-local static is initialised once even when several threads arrive together: one
    // runs the lambda while the others wait, and all get the same handle.
    static void* const handle = [] {
        // RTLD_LAZY puts off binding the library's own function references until they are first
        // called, which shortens the opening. RTLD_LOCAL keeps its symbols out of the global
        // scope, so they are reached by dlsym through this handle.
        void* h = ::dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
        // dlerror describes the latest failure and then clears it, so it is read here, before
        // another dl call can replace the text.
        if (h == nullptr) {
            // The same end as a missing library at start used to have, only later: nothing can go on without it.
            std::fprintf(stderr, "veggie-sling: cannot open SDL2: %s\n", ::dlerror());
            std::exit(127);
        }
        return h;
    }();
    return handle;
}

// Looks up one SDL function by its exported name and returns an address that is never null. A
// forwarder calls this once, while initialising its static, so an installed SDL2 that lacks a
// function ends the run at that function's first call and does no harm to a run that never needs
// it.
void* Resolve(const char* name) {
    // The search must go through SDL2's own handle. A program-wide lookup could find the function
    // of the same name defined below, and the forwarder would then call itself without end.
    void* found = ::dlsym(Library(), name);
    if (found == nullptr) {
        std::fprintf(stderr, "veggie-sling: the installed SDL2 lacks %s\n", name);
        std::exit(127);
    }
    return found;
}

}  // namespace

// Defines one SDL function that passes its call on. The parentheses around params and args keep
// their commas from splitting the macro's arguments, and both are pasted as they stand: the
// SDL_Delay line becomes void SDL_Delay(Uint32 ms) with the body return real(ms), which C++ allows
// for void too. The pointer's type comes from SDL's own declaration, so a line whose signature
// disagrees with the header does not compile. Being a static, real is looked up on the first call
// and only read on later ones; its initialisation is thread-safe.
#define VS_SDL_FORWARD(R, name, params, args)                                       \
    extern "C" R SDLCALL name params {                                              \
        static const auto real = reinterpret_cast<decltype(&name)>(Resolve(#name)); \
        return real args;                                                           \
    }

// Args must repeat the names in params in the same order. The compiler catches a wrong type but
// not two swapped values of one type, such as w and h. A function without parameters takes (void)
// and (), giving name(void) and real(). SDL names that are macros are listed by the function
// behind them: SDL_BlitSurface needs SDL_UpperBlit. Even a plain query such as SDL_WasInit opens
// the library, so a path meant to run without SDL must avoid every function here. SDL_LoadObject
// is among them, so opening a companion library opens SDL2 first.
VS_SDL_FORWARD(SDL_RWops*, SDL_AllocRW, (void), ())
VS_SDL_FORWARD(int, SDL_BuildAudioCVT,
               (SDL_AudioCVT * cvt, SDL_AudioFormat srcFormat, Uint8 srcChannels, int srcRate,
                SDL_AudioFormat dstFormat, Uint8 dstChannels, int dstRate),
               (cvt, srcFormat, srcChannels, srcRate, dstFormat, dstChannels, dstRate))
VS_SDL_FORWARD(int, SDL_ConvertAudio, (SDL_AudioCVT * cvt), (cvt))
VS_SDL_FORWARD(SDL_Surface*, SDL_ConvertSurfaceFormat, (SDL_Surface * src, Uint32 format, Uint32 flags),
               (src, format, flags))
VS_SDL_FORWARD(SDL_Surface*, SDL_CreateRGBSurfaceWithFormat, (Uint32 flags, int w, int h, int depth, Uint32 format),
               (flags, w, h, depth, format))
VS_SDL_FORWARD(SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom,
               (void* pixels, int w, int h, int depth, int pitch, Uint32 format), (pixels, w, h, depth, pitch, format))
VS_SDL_FORWARD(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags),
               (window, index, flags))
VS_SDL_FORWARD(SDL_Renderer*, SDL_CreateSoftwareRenderer, (SDL_Surface * surface), (surface))
VS_SDL_FORWARD(SDL_Texture*, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
               (renderer, format, access, w, h))
VS_SDL_FORWARD(SDL_Texture*, SDL_CreateTextureFromSurface, (SDL_Renderer * renderer, SDL_Surface* surface),
               (renderer, surface))
VS_SDL_FORWARD(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
               (title, x, y, w, h, flags))
VS_SDL_FORWARD(void, SDL_Delay, (Uint32 ms), (ms))
VS_SDL_FORWARD(void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
VS_SDL_FORWARD(void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
VS_SDL_FORWARD(void, SDL_DestroyWindow, (SDL_Window * window), (window))
VS_SDL_FORWARD(SDL_Surface*, SDL_DuplicateSurface, (SDL_Surface * surface), (surface))
VS_SDL_FORWARD(int, SDL_FillRect, (SDL_Surface * dst, const SDL_Rect* rect, Uint32 color), (dst, rect, color))
VS_SDL_FORWARD(void, SDL_FreeRW, (SDL_RWops * area), (area))
VS_SDL_FORWARD(void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
VS_SDL_FORWARD(void, SDL_FreeWAV, (Uint8 * audioBuf), (audioBuf))
VS_SDL_FORWARD(const char*, SDL_GetCurrentAudioDriver, (void), ())
VS_SDL_FORWARD(int, SDL_GetCurrentDisplayMode, (int displayIndex, SDL_DisplayMode* mode), (displayIndex, mode))
VS_SDL_FORWARD(const char*, SDL_GetCurrentVideoDriver, (void), ())
VS_SDL_FORWARD(int, SDL_GetDisplayDPI, (int displayIndex, float* ddpi, float* hdpi, float* vdpi),
               (displayIndex, ddpi, hdpi, vdpi))
VS_SDL_FORWARD(const char*, SDL_GetError, (void), ())
VS_SDL_FORWARD(const char*, SDL_GetHint, (const char* name), (name))
VS_SDL_FORWARD(Uint64, SDL_GetPerformanceCounter, (void), ())
VS_SDL_FORWARD(Uint64, SDL_GetPerformanceFrequency, (void), ())
VS_SDL_FORWARD(char*, SDL_GetPrefPath, (const char* org, const char* app), (org, app))
VS_SDL_FORWARD(SDL_Locale*, SDL_GetPreferredLocales, (void), ())
VS_SDL_FORWARD(int, SDL_GetRendererInfo, (SDL_Renderer * renderer, SDL_RendererInfo* info), (renderer, info))
VS_SDL_FORWARD(int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int* w, int* h), (renderer, w, h))
VS_SDL_FORWARD(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
VS_SDL_FORWARD(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
VS_SDL_FORWARD(void, SDL_GetWindowSizeInPixels, (SDL_Window * window, int* w, int* h), (window, w, h))
VS_SDL_FORWARD(SDL_Surface*, SDL_GetWindowSurface, (SDL_Window * window), (window))
VS_SDL_FORWARD(SDL_bool, SDL_GetWindowWMInfo, (SDL_Window * window, SDL_SysWMinfo* info), (window, info))
VS_SDL_FORWARD(void, SDL_HapticClose, (SDL_Haptic * haptic), (haptic))
VS_SDL_FORWARD(SDL_Haptic*, SDL_HapticOpen, (int deviceIndex), (deviceIndex))
VS_SDL_FORWARD(int, SDL_HapticRumbleInit, (SDL_Haptic * haptic), (haptic))
VS_SDL_FORWARD(int, SDL_HapticRumblePlay, (SDL_Haptic * haptic, float strength, Uint32 length),
               (haptic, strength, length))
VS_SDL_FORWARD(int, SDL_Init, (Uint32 flags), (flags))
VS_SDL_FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags))
VS_SDL_FORWARD(void*, SDL_LoadFunction, (void* handle, const char* name), (handle, name))
VS_SDL_FORWARD(void*, SDL_LoadObject, (const char* sofile), (sofile))
VS_SDL_FORWARD(SDL_AudioSpec*, SDL_LoadWAV_RW,
               (SDL_RWops * src, int freesrc, SDL_AudioSpec* spec, Uint8** audioBuf, Uint32* audioLen),
               (src, freesrc, spec, audioBuf, audioLen))
VS_SDL_FORWARD(int, SDL_LockSurface, (SDL_Surface * surface), (surface))
VS_SDL_FORWARD(int, SDL_LockTexture, (SDL_Texture * texture, const SDL_Rect* rect, void** pixels, int* pitch),
               (texture, rect, pixels, pitch))
VS_SDL_FORWARD(Uint32, SDL_MapRGB, (const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b), (format, r, g, b))
VS_SDL_FORWARD(Uint32, SDL_MapRGBA, (const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b, Uint8 a),
               (format, r, g, b, a))
VS_SDL_FORWARD(int, SDL_NumHaptics, (void), ())
VS_SDL_FORWARD(int, SDL_OpenURL, (const char* url), (url))
VS_SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event))
VS_SDL_FORWARD(int, SDL_QueryTexture, (SDL_Texture * texture, Uint32* format, int* access, int* w, int* h),
               (texture, format, access, w, h))
VS_SDL_FORWARD(void, SDL_Quit, (void), ())
VS_SDL_FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
VS_SDL_FORWARD(SDL_RWops*, SDL_RWFromFile, (const char* file, const char* mode), (file, mode))
VS_SDL_FORWARD(int, SDL_RWclose, (SDL_RWops * context), (context))
VS_SDL_FORWARD(int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer))
VS_SDL_FORWARD(int, SDL_RenderCopyExF,
               (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_FRect* dstrect,
                const double angle, const SDL_FPoint* center, const SDL_RendererFlip flip),
               (renderer, texture, srcrect, dstrect, angle, center, flip))
VS_SDL_FORWARD(int, SDL_RenderCopyF,
               (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_FRect* dstrect),
               (renderer, texture, srcrect, dstrect))
VS_SDL_FORWARD(int, SDL_RenderFlush, (SDL_Renderer * renderer), (renderer))
VS_SDL_FORWARD(int, SDL_RenderGeometry,
               (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int numVertices,
                const int* indices, int numIndices),
               (renderer, texture, vertices, numVertices, indices, numIndices))
VS_SDL_FORWARD(void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
VS_SDL_FORWARD(int, SDL_RenderReadPixels,
               (SDL_Renderer * renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch),
               (renderer, rect, format, pixels, pitch))
VS_SDL_FORWARD(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
VS_SDL_FORWARD(int, SDL_SetRenderDrawBlendMode, (SDL_Renderer * renderer, SDL_BlendMode blendMode),
               (renderer, blendMode))
VS_SDL_FORWARD(int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a),
               (renderer, r, g, b, a))
VS_SDL_FORWARD(int, SDL_SetSurfaceBlendMode, (SDL_Surface * surface, SDL_BlendMode blendMode), (surface, blendMode))
VS_SDL_FORWARD(int, SDL_SetTextureAlphaMod, (SDL_Texture * texture, Uint8 alpha), (texture, alpha))
VS_SDL_FORWARD(int, SDL_SetTextureBlendMode, (SDL_Texture * texture, SDL_BlendMode blendMode), (texture, blendMode))
VS_SDL_FORWARD(int, SDL_SetTextureColorMod, (SDL_Texture * texture, Uint8 r, Uint8 g, Uint8 b), (texture, r, g, b))
VS_SDL_FORWARD(int, SDL_SetTextureScaleMode, (SDL_Texture * texture, SDL_ScaleMode scaleMode), (texture, scaleMode))
VS_SDL_FORWARD(void, SDL_UnloadObject, (void* handle), (handle))
VS_SDL_FORWARD(void, SDL_UnlockSurface, (SDL_Surface * surface), (surface))
VS_SDL_FORWARD(void, SDL_UnlockTexture, (SDL_Texture * texture), (texture))
VS_SDL_FORWARD(int, SDL_UpdateTexture, (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),
               (texture, rect, pixels, pitch))
VS_SDL_FORWARD(int, SDL_UpdateWindowSurface, (SDL_Window * window), (window))
VS_SDL_FORWARD(int, SDL_UpperBlit, (SDL_Surface * src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect),
               (src, srcrect, dst, dstrect))
VS_SDL_FORWARD(Uint32, SDL_WasInit, (Uint32 flags), (flags))
VS_SDL_FORWARD(void, SDL_free, (void* mem), (mem))
VS_SDL_FORWARD(int, SDL_strcasecmp, (const char* str1, const char* str2), (str1, str2))

#undef VS_SDL_FORWARD

// Variadic: formatted here, handed on whole.
extern "C" int SDLCALL SDL_SetError(SDL_PRINTF_FORMAT_STRING const char* fmt, ...) {
    // The macro cannot define this one, because C++ has no way to pass a "..." list on to another
    // variadic function. The lookup follows the same once-only pattern as the forwarders.
    static const auto real = reinterpret_cast<decltype(&SDL_SetError)>(Resolve("SDL_SetError"));
    // Room for 1023 characters and the terminator. A fixed array on the stack needs no allocation,
    // so an error can still be reported when memory has run out.
    char message[1024];
    va_list args;
    va_start(args, fmt);
    // vsnprintf stops at the array's size and still terminates the text: a message of 1500
    // characters arrives as its first 1023.
    std::vsnprintf(message, sizeof message, fmt, args);
    va_end(args);
    // The finished text goes in as an argument, never as the format. A message that contains a
    // percent sign, say a file named "50%done", would otherwise be read as a conversion with no
    // argument behind it. SDL's own result, -1, is handed back, so callers can write return
    // SDL_SetError(...).
    return real("%s", message);
}

#endif
