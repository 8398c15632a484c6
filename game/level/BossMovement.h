#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vs {

// The simple shuttle of a resting boss between two points of the scene; a phase mover switches it off
// once the boss takes to the air.
class BossMovement final : public Behaviour {
  public:
    static constexpr float kArrivalDistance = 0.1f;

    Ref<GameObject> pointA;
    Ref<GameObject> pointB;
    float speed = 2.f;
    bool movingToB = true;

    void Update() override;
};

}  // namespace vs
