#pragma once

#include "engine/core/Behaviour.h"

namespace vs {

// "Tap to start" over a fresh level: pulses until the player's first tap (or until the match has moved on
// by itself), then hides for the rest of the level.
class TapToStartHint final : public Behaviour {
public:
    float pulsePeriod = 1.2f;  // seconds of real time per pulse

    void Update() override;
};

}  // namespace vs
