/*
 * Works out what one hit does to a block: sound, health loss, changed look, then removal and
 * score.
 */
#include "game/level/BlockHit.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/LevelScore.h"

namespace vs {

void BlockHit::PlayHitSound(Behaviour& block) {
    if (auto* source = block.GetComponent<AudioSource>()) {
        source->Play();
    } else {
        Log::Warning("'" + block.gameObject()->name + "' has no AudioSource for its hit sound");
    }
}

// Health belongs to the caller and is changed in place, so hits add up. A hit of 60 on 250 plays
// the sound and leaves 190, which is below 200 and swaps the sprite.
void BlockHit::Apply(Behaviour& block, float damage, float& health, const Sprite& damagedSprite,
                     const Ref<SpriteRenderer>& spriteRenderer, const Template& popup) {
    if (damage >= kHitSoundDamage) PlayHitSound(block);
    health -= damage;
    if (health < kDamagedLookHealth && damagedSprite && spriteRenderer)
        spriteRenderer->sprite = damagedSprite;
    if (health <= 0.f) {
        block.world().Destroy(block.gameObject());
        LevelScore::Add(kPoints);
        LevelScore::Popup(block.world(), popup, block.transform()->position());
    }
}

}  // namespace vs
