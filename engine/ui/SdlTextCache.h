#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/SdlTextureCache.h"
#include "engine/ui/SdlFontSet.h"

struct SDL_Renderer;

namespace vs {

// Rendered labels as textures, one slot per label (a Text component's handle). A slot renders again only
// when its string or layout (size, wrap width, alignment, bold) changes; colour and alpha are applied as
// texture tints when drawing, so fades and colour changes cost no re-render. Slots not asked for during
// `idleFrames` frames are freed.
//
// Owned by the renderer's owner, destroyed before the SDL_Renderer; uses (does not own) the font set.
// Main thread only. A returned texture stays valid until the slot changes or is freed.
class SdlTextCache final {
  public:
    SdlTextCache(SDL_Renderer* renderer, SdlFontSet& fonts, int idleFrames = 120);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // Empty (null texture) for an empty string or when no font opens.
    SdlTexture Get(uint64_t slot, std::string_view text, const SdlTextStyle& style);
    // Ends a frame: frees the slots that have been idle too long.
    void EndFrame();
    void Clear();

    size_t slotCount() const { return slots_.size(); }
    // How many strings have been rasterised so far (a cache that works keeps this still).
    int64_t renderCount() const { return renders_; }

  private:
    struct Slot {
        std::string text;
        SdlTextStyle style;
        SdlTexture image;
        int64_t lastUsed = 0;
    };

    SDL_Renderer* renderer_;
    SdlFontSet& fonts_;
    int idleFrames_;
    int64_t frame_ = 0;
    int64_t renders_ = 0;
    std::unordered_map<uint64_t, Slot> slots_;
};

}  // namespace vs
