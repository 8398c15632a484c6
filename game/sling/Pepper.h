#pragma once

#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/sling/VegetableAbility.h"

namespace vs {

// The pepper speeds up sideways in a burst of flame.
class Pepper final : public VegetableAbility {
public:
    float speedBoostx = 2.f;
    Template explosionEffect;

    void ApplyUpgrades() override;
    void UseSpecialAbility() override;

private:
    Ref<Rigidbody2D> rb;
};

}  // namespace vs
