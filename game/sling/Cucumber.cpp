/*
 * Gives the body one upward impulse, with its strength and the body's mass taken from the saved
 * upgrades.
 */
#include "game/sling/Cucumber.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/save/SaveStore.h"

namespace vs {

void Cucumber::ApplyUpgrades() {
    extraJumpForce = StoredForce("Cucumber_JumpForce", 10.f);
    ApplyStoredMass("Cucumber_Weight", 2.f);
}

void Cucumber::UseSpecialAbility() {
    if (RefuseIfUsed()) return;
    Log::Info("Salatalık zıplıyor!");
    // An impulse changes speed by force over mass, so the fallbacks 10 and 2 add 5 upward.
    Jump(body(), extraJumpForce);
    ShowAbility();
    SetAbilityUsed(true);
}

void Cucumber::Jump(Rigidbody2D* rb, float force) {
    if (rb) rb->AddForce({0.f, force}, ForceMode2D::Impulse);
}

}  // namespace vs
