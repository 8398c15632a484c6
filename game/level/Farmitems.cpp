/*
 * Wears an item down by the impact speed of the bodies that hit it, then removes and scores it
 * once its health is at or below 200 rather than at zero. The low-health object and the pop-up
 * both need health still above zero at that moment.
 */
#include "game/level/Farmitems.h"

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/ContactDamage.h"
#include "game/level/LevelScore.h"

namespace vs {

void Farmitems::Start() { spriteRenderer = GetComponent<SpriteRenderer>(); }

void Farmitems::OnCollisionEnter2D(const Collision2D& collision) {
    if (gameObject()->isDestroying()) return;
    float damage = 0.f;
    if (!ContactDamage::FromOtherBody(collision, kDamagePerSpeed, damage)) return;
    if (damage >= kMinDamage) Health -= damage;
    const Vector3 where = transform()->position();
    // From 500, a hit at speed 25 leaves 250 and swaps the sprite; one at speed 35 leaves 150 and
    // skips straight to the removal.
    if (Health > kLeaveHealth && Health <= kDamagedLookHealth && damagedSprite && spriteRenderer) {
        spriteRenderer->sprite = damagedSprite;
    }
    if (Health > 0.f && Health <= kLeaveHealth && !prefabInstantiated) {
        world().Instantiate(lowHealthPrefab, where, 0.f);
        prefabInstantiated = true;
    }
    if (Health <= kLeaveHealth) {
        world().Destroy(gameObject());
        LevelScore::Add(kPoints);
        if (ScoreTextPrefab && Health > 0.f) LevelScore::Popup(world(), ScoreTextPrefab, where);
    }
}

}  // namespace vs
