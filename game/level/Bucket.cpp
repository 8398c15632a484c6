/*
 * Drives a block's falling animation from its vertical speed and hands hits by other bodies to the
 * shared block damage code. Update rewrites the animator flag every frame while there is a body,
 * so the values set at the start and on a hit last only until the next Update.
 */
#include "game/level/Bucket.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/BlockHit.h"
#include "game/level/ContactDamage.h"

namespace vs {

// Starts as falling: a bucket placed in the air drops into its structure when the level opens.
void Bucket::Start() {
    spriteRenderer = GetComponent<SpriteRenderer>();
    animator = GetComponent<Animator>();
    rb = GetComponent<Rigidbody2D>();
    SetFalling(true);
}

void Bucket::Update() {
    if (!rb) return;
    SetFalling(rb->velocity().y < fallingThreshold);
}

void Bucket::SetFalling(bool falling) {
    if (animator) animator->SetBool("isFalling", falling);
}

void Bucket::OnCollisionEnter2D(const Collision2D& collision) {
    // Already being removed: a further contact must not be applied again.
    if (gameObject()->isDestroying()) return;
    float damage = 0.f;
    if (!ContactDamage::FromOtherBody(collision, BlockHit::kDamagePerSpeed, damage)) return;
    BlockHit::Apply(*this, damage, Health, damagedSprite, spriteRenderer, ScoreTextPrefab);
    SetFalling(false);
}

}  // namespace vs
