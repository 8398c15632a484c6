#include "game/sling/Nar.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/save/SaveStore.h"

namespace vs {

void Nar::ApplyUpgrades() {
    speedBoostnar = StoredSpeedFactor("nar_SpeedBoost", -2.f);
    ApplyStoredMass("nar_Mass", 4.f);
}

void Nar::UseSpecialAbility() {
    for (int i = 0; i < cekirdekSayisi; ++i) FireSeed();
    ShowAbility();
    SetAbilityUsed(true);
}

void Nar::FireSeed() {
    GameObject* seed = cekirdekPrefab ? world().Instantiate(cekirdekPrefab, transform()->position(), 0.f) : nullptr;
    // Drawn in this order (x, y, z) for every seed, so a seed's direction depends only on the seed number.
    float x = Random::RangeF(-1.f, 1.f);
    float y = Random::RangeF(0.5f, 1.f);
    float z = Random::RangeF(-1.f, 1.f);
    Vector3 d{x, y, z};
    float length = d.magnitude();
    Vector3 n = length > 1e-5f ? d / length : Vector3{};
    if (!seed) return;
    if (auto* rb = seed->GetComponent<Rigidbody2D>()) rb->SetVelocity(Vector2{n.x, n.y} * firlatmaHizi);
}

}  // namespace vs
