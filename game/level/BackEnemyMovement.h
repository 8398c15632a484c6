#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vs {

// A background figure that eases back and forth between two points of the scene (it slows as it nears
// each one) and turns round at each end.
class BackEnemyMovement final : public Behaviour {
  public:
    static constexpr float kArrivalDistance = 0.1f;

    Ref<GameObject> pointA;
    Ref<GameObject> pointB;
    float speed = 2.f;

    void Update() override;

  private:
    bool movingToB = true;
};

}  // namespace vs
