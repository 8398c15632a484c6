#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace vs {

// SDL_image, SDL_ttf and SDL_mixer, opened at their first use. Together they pull in some eighty shared
// libraries (codecs, font shaping, sound servers) whose loading was most of a headless run's start, and a
// headless run or a tool uses none of them: a window, a screenshot or sound opens the one it needs.
// Where a library cannot be opened its functions fail as they would on a bad file (null, -1 or 0, with
// SDL_GetError saying which library is missing), and the callers' own error paths take over.
// The browser build links them in and calls them directly.
class SdlCompanions final {
public:
    struct Image {
        decltype(&IMG_Init) Init;
        decltype(&IMG_Quit) Quit;
        decltype(&IMG_Load) Load;
        decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW;
        decltype(&IMG_SavePNG) SavePNG;
        decltype(&IMG_SavePNG_RW) SavePNG_RW;
    };
    struct Fonts {
        decltype(&TTF_Init) Init;
        decltype(&TTF_Quit) Quit;
        decltype(&TTF_OpenFont) OpenFont;
        decltype(&TTF_CloseFont) CloseFont;
        decltype(&TTF_SetFontStyle) SetFontStyle;
        decltype(&TTF_FontAscent) FontAscent;
        decltype(&TTF_FontDescent) FontDescent;
        decltype(&TTF_FontLineSkip) FontLineSkip;
        decltype(&TTF_GlyphIsProvided32) GlyphIsProvided32;
        decltype(&TTF_SizeUTF8) SizeUTF8;
        decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended;
    };
    struct Mixer {
        decltype(&Mix_OpenAudio) OpenAudio;
        decltype(&Mix_CloseAudio) CloseAudio;
        decltype(&Mix_QuerySpec) QuerySpec;
        decltype(&Mix_AllocateChannels) AllocateChannels;
        decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
        decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
        decltype(&Mix_FreeChunk) FreeChunk;
        decltype(&Mix_PlayChannel) PlayChannel;
        decltype(&Mix_HaltChannel) HaltChannel;
        decltype(&Mix_ExpireChannel) ExpireChannel;
        decltype(&Mix_Pause) Pause;
        decltype(&Mix_Resume) Resume;
        decltype(&Mix_Volume) Volume;
        decltype(&Mix_MasterVolume) MasterVolume;
        decltype(&Mix_Playing) Playing;
        decltype(&Mix_SetPostMix) SetPostMix;
    };

    // Opened on the first call, once per process, from any thread.
    static const Image& image();
    static const Fonts& fonts();
    static const Mixer& mixer();
};

}  // namespace vs
