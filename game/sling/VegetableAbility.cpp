/*
 * Supplies the steps the vegetable abilities share: reading bounded upgrade values from the save,
 * setting the body's mass, refusing a repeated use and showing the ability. RefuseIfUsed only
 * reads the used flag; each ability sets it through SetAbilityUsed after firing.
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

namespace {
// Far beyond any shop card (the heaviest reaches 8.5, the strongest force 28) and far inside what the
// physics handles.
constexpr float kMinPositive = 0.01f;
constexpr float kMaxMagnitude = 1000.f;
constexpr float kMaxSpeedFactor = 100.f;
}  // namespace

void VegetableAbility::ApplyStoredMass(std::string_view key, float fallback) {
    // Mass uses the same positive range as forces, 0.01 to 1000, so a stored 0 gives the fallback.
    if (Rigidbody2D* rb = body()) rb->SetMass(StoredForce(key, fallback));
}

float VegetableAbility::StoredForce(std::string_view key, float fallback) {
    return SaveStore::Instance().GetFloatIn(key, fallback, kMinPositive, kMaxMagnitude);
}

float VegetableAbility::StoredSpeedFactor(std::string_view key, float fallback) {
    // The range is symmetric around zero: -2 passes, while 150 gives the fallback.
    return SaveStore::Instance().GetFloatIn(key, fallback, -kMaxSpeedFactor, kMaxSpeedFactor);
}

void VegetableAbility::ShowAbility() {
    Vector3 at = transform()->position();
    if (abilitySound) AudioSource::PlayClipAtPoint(abilitySound, at);
    if (abilityEffect) world().Instantiate(abilityEffect, at, 0.f);
}

Rigidbody2D* VegetableAbility::body() const { return GetComponent<Rigidbody2D>(); }

}  // namespace vs
