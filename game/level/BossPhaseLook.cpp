/*
 * Picks one of three sprites from the current health each frame and writes it only when it is set
 * and differs from the one shown.
 */
#include "game/level/BossPhaseLook.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/BossHealth.h"

namespace vs {

void BossPhaseLook::Start() {
    health_ = GetComponent<BossHealth>();
    sprite_ = GetComponent<SpriteRenderer>();
}

void BossPhaseLook::Update() {
    if (!health_ || !sprite_) return;
    float h = health_->currentHealth;
    // The lower threshold is tested first: with the defaults 350 is furious, 351 is hurt and 600
    // is healthy.
    const Sprite& look = h < furiousBelow ? furiousSprite : h < hurtBelow ? hurtSprite : healthySprite;
    if (look && !(sprite_->sprite == look)) sprite_->sprite = look;
}

}  // namespace vs
