#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/sling/VegetableAbility.h"

namespace vs {

// The potato bounces: its vertical motion reverses, scaled by SpeedBoosty, and its sideways speed is
// scaled by speedBoost (0 unless tuned, which stops it sideways).
class Potato final : public VegetableAbility {
public:
    float speedBoost = 0.f;
    float SpeedBoosty = -2.f;

    void ApplyUpgrades() override;
    void UseSpecialAbility() override;

private:
    Ref<Rigidbody2D> rb;
};

}  // namespace vs
