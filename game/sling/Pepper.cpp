/*
 * Multiplies the body's sideways speed once and leaves its vertical speed alone, then spawns the
 * effect and marks the ability used.
 */
#include "game/sling/Pepper.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/save/SaveStore.h"

namespace vs {

void Pepper::ApplyUpgrades() {
    speedBoostx = StoredSpeedFactor("Pepper_SpeedBoost", 2.f);
    ApplyStoredMass("Pepper_Weight", 3.f);
}

void Pepper::UseSpecialAbility() {
    if (RefuseIfUsed()) return;
    rb = body();
    if (rb) {
        Vector2 v = rb->velocity();
        // With factor 2, (4, -3) becomes (8, -3); a negative factor also reverses the direction.
        rb->SetVelocity({v.x * speedBoostx, v.y});
    }
    Log::Info("Biberin özel yeteneği aktif!");
    if (explosionEffect) world().Instantiate(explosionEffect, transform()->position(), 0.f);
    ShowAbility();
    SetAbilityUsed(true);
}

}  // namespace vs
