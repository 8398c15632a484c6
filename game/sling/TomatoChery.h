#pragma once

#include "engine/content/Template.h"
#include "game/sling/VegetableAbility.h"

namespace vs {

// The cherry tomato bursts into its effect and flies on.
class TomatoChery final : public VegetableAbility {
public:
    Template explosionEffect;

    void ApplyUpgrades() override;
    void UseSpecialAbility() override;
};

}  // namespace vs
