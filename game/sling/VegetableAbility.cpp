/*
 * Building blocks for a one-time ability: a subclass calls RefuseIfUsed first, then its own effect
 * and ShowAbility, and must set the used flag itself, since none of these helpers does.
 */
#include "game/sling/VegetableAbility.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/save/SaveStore.h"

namespace vs {

bool VegetableAbility::RefuseIfUsed() const {
    if (!isAbilityUsed_) return false;
    Log::Info(gameObject()->name + " özel yeteneği zaten kullanıldı!");
    return true;
}

void VegetableAbility::ApplyStoredMass(std::string_view key, float fallback) {
    // Without a Rigidbody2D the save is not read and nothing changes.
    if (Rigidbody2D* rb = body()) rb->SetMass(SaveStore::Instance().GetFloat(key, fallback));
}

void VegetableAbility::ShowAbility() {
    Vector3 at = transform()->position();
    if (abilitySound) AudioSource::PlayClipAtPoint(abilitySound, at);
    if (abilityEffect) world().Instantiate(abilityEffect, at, 0.f);
}

Rigidbody2D* VegetableAbility::body() const { return GetComponent<Rigidbody2D>(); }

}  // namespace vs
