/*
 * Sets the body's mass from the save and fires a one-time effect; the used flag set last makes
 * later calls return at RefuseIfUsed.
 */
#include "game/sling/TomatoChery.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vs {

void TomatoChery::ApplyUpgrades() { ApplyStoredMass("TomatoChery_Mass", 1.f); }

void TomatoChery::UseSpecialAbility() {
    if (RefuseIfUsed()) return;
    Log::Info(" Chery domates yeteneği kullandı!");
    if (explosionEffect) world().Instantiate(explosionEffect, transform()->position(), 0.f);
    ShowAbility();
    SetAbilityUsed(true);
}

}  // namespace vs
