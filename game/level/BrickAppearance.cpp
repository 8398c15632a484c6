/*
 * Grows a block from nothing to its scene scale with a bouncing tween, keeping its collider and
 * body off until the tween completes. Awake must record the scale before Start sets it to zero,
 * because the tween takes the recorded value as its goal.
 */
#include "game/level/BrickAppearance.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"

namespace vs {

void BrickAppearance::Awake() {
    col = GetComponent<Collider2D>();
    rb = GetComponent<Rigidbody2D>();
    originalScale = transform()->localScale();
}

void BrickAppearance::Start() {
    if (col) col->SetEnabled(false);
    if (rb) {
        rb->SetSimulated(false);
        // Clears any motion the body already has, so the block does not resume it when OnGrown
        // turns the simulation back on.
        rb->SetVelocity({});
        rb->SetAngularVelocity(0.f);
    }
    transform()->SetLocalScale({0.f, 0.f, 0.f});
    if (particlePrefab) {
        if (GameObject* effect = world().Instantiate(particlePrefab, transform()->position(), 0.f)) {
            effect->transform()->SetLocalScale({1.f, 1.f, 1.f});
        }
    }
    // The tween dies with this object, so the callback never outlives it.
    Tweens::Scale(transform(), originalScale, kGrowSeconds).SetEase(Ease::OutBounce).OnComplete([this] {
        OnGrown();
    });
}

void BrickAppearance::OnGrown() {
    if (col) col->SetEnabled(true);
    if (rb) rb->SetSimulated(true);
}

}  // namespace vs
