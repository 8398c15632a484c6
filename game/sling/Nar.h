#pragma once

#include "engine/content/Template.h"
#include "game/sling/VegetableAbility.h"

namespace vs {

// The pomegranate sprays its seeds upward and sideways, all in one frame, and flies on.
class Nar final : public VegetableAbility {
public:
    Template cekirdekPrefab;
    float firlatmaHizi = 10.f;
    int cekirdekSayisi = 20;
    // Read from the store with the others; the spray does not use it.
    float speedBoostnar = 2.f;

    void ApplyUpgrades() override;
    void UseSpecialAbility() override;

private:
    void FireSeed();
};

}  // namespace vs
