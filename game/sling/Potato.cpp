/*
 * Replaces the body's velocity once, using a stored factor for the vertical part.
 */
#include "game/sling/Potato.h"

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"

namespace vs {

void Potato::ApplyUpgrades() {
    SpeedBoosty = StoredSpeedFactor("Potato_SpeedBoost", 2.f);
    ApplyStoredMass("Potato_Mass", 2.f);
}

void Potato::UseSpecialAbility() {
    if (RefuseIfUsed()) return;
    rb = body();
    if (rb) {
        Vector2 v = rb->velocity();
        // With SpeedBoosty 2, falling at -3 becomes rising at 6; a negative factor keeps the
        // direction.
        rb->SetVelocity({v.x * speedBoost, SpeedBoosty * -v.y});
    }
    Log::Info("Patatesin özel yeteneği aktif!");
    ShowAbility();
    SetAbilityUsed(true);
}

}  // namespace vs
