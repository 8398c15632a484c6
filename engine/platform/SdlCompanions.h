#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace vs {

// Each library's functions, named once: the tables below and their binding both come from these lists.
#define VS_SDL_IMAGE_FUNCTIONS(X) \
    X(IMG_, Init) \
    X(IMG_, Quit) \
    X(IMG_, Load) \
    X(IMG_, LoadSizedSVG_RW) \
    X(IMG_, SavePNG) \
    X(IMG_, SavePNG_RW)
#define VS_SDL_FONTS_FUNCTIONS(X) \
    X(TTF_, Init) \
    X(TTF_, Quit) \
    X(TTF_, OpenFont) \
    X(TTF_, CloseFont) \
    X(TTF_, SetFontStyle) \
    X(TTF_, FontAscent) \
    X(TTF_, FontDescent) \
    X(TTF_, FontLineSkip) \
    X(TTF_, GlyphIsProvided32) \
    X(TTF_, SizeUTF8) \
    X(TTF_, RenderUTF8_Blended)
#define VS_SDL_MIXER_FUNCTIONS(X) \
    X(Mix_, OpenAudio) \
    X(Mix_, CloseAudio) \
    X(Mix_, QuerySpec) \
    X(Mix_, AllocateChannels) \
    X(Mix_, LoadWAV_RW) \
    X(Mix_, QuickLoad_RAW) \
    X(Mix_, FreeChunk) \
    X(Mix_, PlayChannel) \
    X(Mix_, HaltChannel) \
    X(Mix_, ExpireChannel) \
    X(Mix_, Pause) \
    X(Mix_, Resume) \
    X(Mix_, Volume) \
    X(Mix_, MasterVolume) \
    X(Mix_, Playing) \
    X(Mix_, SetPostMix)
#define VS_SDL_FUNCTION_SLOT(prefix, name) decltype(&prefix##name) name;

// SDL_image, SDL_ttf and SDL_mixer, opened at their first use. Together they pull in some eighty shared
// libraries (codecs, font shaping, sound servers) whose loading was most of a headless run's start, and a
// headless run or a tool uses none of them: a window, a screenshot or sound opens the one it needs.
// Where a library cannot be opened its functions fail as they would on a bad file (null, -1 or 0, with
// SDL_GetError saying which library is missing), and the callers' own error paths take over.
// The browser build links them in and calls them directly.
class SdlCompanions final {
public:
    struct Image {
        VS_SDL_IMAGE_FUNCTIONS(VS_SDL_FUNCTION_SLOT)
    };
    struct Fonts {
        VS_SDL_FONTS_FUNCTIONS(VS_SDL_FUNCTION_SLOT)
    };
    struct Mixer {
        VS_SDL_MIXER_FUNCTIONS(VS_SDL_FUNCTION_SLOT)
    };

    // Opened on the first call, once per process, from any thread.
    static const Image& image();
    static const Fonts& fonts();
    static const Mixer& mixer();
};

}  // namespace vs
