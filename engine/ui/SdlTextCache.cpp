/*
 * Maps slot ids to textures it owns, comparing the requested text and style with those stored in
 * the slot. Get stamps the slot with the current frame, and EndFrame advances that count and
 * evicts by it, so it should run once per frame.
 */
#include "engine/ui/SdlTextCache.h"

#include <SDL.h>

namespace vs {

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, SdlFontSet& fonts, int idleFrames)
    : renderer_(renderer), fonts_(fonts), idleFrames_(idleFrames) {}

SdlTextCache::~SdlTextCache() { Clear(); }

void SdlTextCache::Clear() {
    for (auto& [id, slot] : slots_) {
        if (slot.image.texture) SDL_DestroyTexture(slot.image.texture);
    }
    slots_.clear();
}

SdlTexture SdlTextCache::Get(uint64_t slotId, std::string_view text, const SdlTextStyle& style) {
    Slot& slot = slots_[slotId];
    slot.lastUsed = frame_;
    if (slot.text == text && slot.style == style) return slot.image;  // a failed render is not retried either
    if (slot.image.texture) SDL_DestroyTexture(slot.image.texture);
    slot.image = {};
    // Stored before rendering, so the slot remembers the request even when no texture comes of it.
    slot.text.assign(text);
    slot.style = style;
    if (text.empty()) return {};
    SDL_Surface* surface = fonts_.Render(text, style);
    ++renders_;
    if (!surface) return {};
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        slot.image = {texture, surface->w, surface->h};
    }
    SDL_FreeSurface(surface);
    return slot.image;
}

void SdlTextCache::EndFrame() {
    ++frame_;
    for (auto it = slots_.begin(); it != slots_.end();) {
        // With 120 idle frames, a slot last used in frame 10 survives while frame_ is 130 and goes
        // at 131.
        if (frame_ - it->second.lastUsed > idleFrames_) {
            if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
            it = slots_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace vs
