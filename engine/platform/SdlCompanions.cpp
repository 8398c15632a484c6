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

#define VS_BIND(library, table, prefix, name) Bind(library, #prefix #name, table.name)
#else
#define VS_BIND(library, table, prefix, name) (void)library, table.name = &prefix##name
void* Open(const char*) { return nullptr; }
#endif

}  // namespace

const SdlCompanions::Image& SdlCompanions::image() {
    static const Image table = [] {
        Image t{};
        void* lib = Open("libSDL2_image-2.0.so.0");
        VS_BIND(lib, t, IMG_, Init);
        VS_BIND(lib, t, IMG_, Quit);
        VS_BIND(lib, t, IMG_, Load);
        VS_BIND(lib, t, IMG_, LoadSizedSVG_RW);
        VS_BIND(lib, t, IMG_, SavePNG);
        VS_BIND(lib, t, IMG_, SavePNG_RW);
        return t;
    }();
    return table;
}

const SdlCompanions::Fonts& SdlCompanions::fonts() {
    static const Fonts table = [] {
        Fonts t{};
        void* lib = Open("libSDL2_ttf-2.0.so.0");
        VS_BIND(lib, t, TTF_, Init);
        VS_BIND(lib, t, TTF_, Quit);
        VS_BIND(lib, t, TTF_, OpenFont);
        VS_BIND(lib, t, TTF_, CloseFont);
        VS_BIND(lib, t, TTF_, SetFontStyle);
        VS_BIND(lib, t, TTF_, FontAscent);
        VS_BIND(lib, t, TTF_, FontDescent);
        VS_BIND(lib, t, TTF_, FontLineSkip);
        VS_BIND(lib, t, TTF_, GlyphIsProvided32);
        VS_BIND(lib, t, TTF_, SizeUTF8);
        VS_BIND(lib, t, TTF_, RenderUTF8_Blended);
        return t;
    }();
    return table;
}

const SdlCompanions::Mixer& SdlCompanions::mixer() {
    static const Mixer table = [] {
        Mixer t{};
        void* lib = Open("libSDL2_mixer-2.0.so.0");
        VS_BIND(lib, t, Mix_, OpenAudio);
        VS_BIND(lib, t, Mix_, CloseAudio);
        VS_BIND(lib, t, Mix_, QuerySpec);
        VS_BIND(lib, t, Mix_, AllocateChannels);
        VS_BIND(lib, t, Mix_, LoadWAV_RW);
        VS_BIND(lib, t, Mix_, QuickLoad_RAW);
        VS_BIND(lib, t, Mix_, FreeChunk);
        VS_BIND(lib, t, Mix_, PlayChannel);
        VS_BIND(lib, t, Mix_, HaltChannel);
        VS_BIND(lib, t, Mix_, ExpireChannel);
        VS_BIND(lib, t, Mix_, Pause);
        VS_BIND(lib, t, Mix_, Resume);
        VS_BIND(lib, t, Mix_, Volume);
        VS_BIND(lib, t, Mix_, MasterVolume);
        VS_BIND(lib, t, Mix_, Playing);
        VS_BIND(lib, t, Mix_, SetPostMix);
        return t;
    }();
    return table;
}

}  // namespace vs
