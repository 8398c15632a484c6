#pragma once

#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace vs {

class Behaviour;
class SpriteRenderer;

// The hit that bricks and buckets share: a sound for hard hits, the damaged look below 200 health, and
// removal with points and a pop-up once the health is spent.
class BlockHit final {
  public:
    static constexpr float kDamagePerSpeed = 10.f;
    static constexpr float kHitSoundDamage = 10.f;
    static constexpr float kDamagedLookHealth = 200.f;
    static constexpr int kPoints = 100;

    // Applies `damage` to `health`; the block's own audio source gives the hit sound.
    static void Apply(Behaviour& block, float damage, float& health, const Sprite& damagedSprite,
                      const Ref<SpriteRenderer>& spriteRenderer, const Template& popup);
    // The hit sound of a brick, bucket or cage: its own source and clip.
    static void PlayHitSound(Behaviour& block);
};

}  // namespace vs
