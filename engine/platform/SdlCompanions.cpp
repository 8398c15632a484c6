/*
 * Builds three tables of function pointers, each in a function-local static filled on its
 * accessor's first call. Outside the browser a slot gets the library's symbol or, when the library
 * or the symbol is absent, a failing function of the same signature, so callers need not test a
 * slot for null. The library handles are never closed, because the pointers stay in use for the
 * rest of the process.
 */
#include "engine/platform/SdlCompanions.h"

#include <type_traits>

namespace vs {

namespace {

#if !defined(__EMSCRIPTEN__)
// What a function of a library that could not be opened does: it fails.
template <class F>
struct Missing;
template <class R, class... A>
struct Missing<R (*)(A...)> {
    static R Call(A...) {
        SDL_SetError("a library of SDL's is not installed (SDL2_image, SDL2_ttf or SDL2_mixer)");
        // int is tested before the R{} fallback because 0 would read as success: with SDL2_ttf
        // absent, Init() in the fonts table returns -1.
        if constexpr (std::is_pointer_v<R>) return nullptr;
        else if constexpr (std::is_same_v<R, int>) return -1;
        else if constexpr (!std::is_void_v<R>) return R{};
    }
};

template <class F>
void Bind(void* library, const char* name, F& slot) {
    void* found = library ? SDL_LoadFunction(library, name) : nullptr;
    slot = found ? reinterpret_cast<F>(found) : &Missing<F>::Call;
}

void* Open(const char* soname) { return SDL_LoadObject(soname); }

// Binds one slot of the table `t` being filled from the library `lib`.
#define VS_BIND(prefix, name) Bind(lib, #prefix #name, t.name);
#else
#define VS_BIND(prefix, name) (void)lib, t.name = &prefix##name;
void* Open(const char*) { return nullptr; }
#endif

}  // namespace

const SdlCompanions::Image& SdlCompanions::image() {
    static const Image table = [] {
        Image t{};
        void* lib = Open("libSDL2_image-2.0.so.0");
        VS_SDL_IMAGE_FUNCTIONS(VS_BIND)
        return t;
    }();
    return table;
}

const SdlCompanions::Fonts& SdlCompanions::fonts() {
    static const Fonts table = [] {
        Fonts t{};
        void* lib = Open("libSDL2_ttf-2.0.so.0");
        VS_SDL_FONTS_FUNCTIONS(VS_BIND)
        return t;
    }();
    return table;
}

const SdlCompanions::Mixer& SdlCompanions::mixer() {
    static const Mixer table = [] {
        Mixer t{};
        void* lib = Open("libSDL2_mixer-2.0.so.0");
        VS_SDL_MIXER_FUNCTIONS(VS_BIND)
        return t;
    }();
    return table;
}

}  // namespace vs
