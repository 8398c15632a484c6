#include "game/level/Brick.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/BlockHit.h"
#include "game/level/ContactDamage.h"

namespace vs {

void Brick::Start() { spriteRenderer = GetComponent<SpriteRenderer>(); }

void Brick::OnCollisionEnter2D(const Collision2D& collision) {
    // Already removed this frame: a second contact must not pay again.
    if (gameObject()->isDestroying()) return;
    float damage = 0.f;
    if (!ContactDamage::FromOtherBody(collision, BlockHit::kDamagePerSpeed, damage)) return;
    BlockHit::Apply(*this, damage, Health, damagedSprite, spriteRenderer, ScoreTextPrefab);
}

}  // namespace vs
