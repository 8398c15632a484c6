#pragma once

#include "engine/core/Behaviour.h"

namespace vs {

// Removes its object `lifetime` seconds of game time after it starts: effects and seeds that are left to
// their own life clear themselves away.
class DestroyAfter final : public Behaviour {
public:
    float lifetime = 2.f;

    void Start() override;
};

}  // namespace vs
