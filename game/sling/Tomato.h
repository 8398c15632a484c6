#pragma once

#include "engine/content/Template.h"
#include "game/sling/VegetableAbility.h"

namespace vs {

// The tomato explodes: it is gone, its three effects show, and every body within one unit is pushed away.
class Tomato final : public VegetableAbility {
public:
    static constexpr float ExplosionRadius = 1.f;

    Template explosionEffect;
    Template explosionEffectB;
    Template explosionEffectC;
    float explosionForce = 1.f;

    void ApplyUpgrades() override;
    void UseSpecialAbility() override;

private:
    void Explode();
};

}  // namespace vs
