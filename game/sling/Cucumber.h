#pragma once

#include "game/sling/VegetableAbility.h"

namespace vs {

// The cucumber jumps: an upward impulse in flight.
class Cucumber final : public VegetableAbility {
public:
    float extraJumpForce = 10.f;

    void ApplyUpgrades() override;
    void UseSpecialAbility() override;

private:
    void Jump(Rigidbody2D* rb, float force);
};

}  // namespace vs
