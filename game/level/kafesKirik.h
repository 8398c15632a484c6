#pragma once

#include "engine/core/Behaviour.h"

namespace vs {

// A half of a broken cage: thrown up and to the right once, with a random strength.
class kafesKirik final : public Behaviour {
  public:
    static constexpr float kMinForce = 100.f;
    static constexpr float kMaxForce = 300.f;

    void Start() override;
};

}  // namespace vs
