#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vs {

// A background figure that walks at a steady speed between two points of the scene and turns round at each.
class BackMovement final : public Behaviour {
  public:
    static constexpr float kArrivalDistance = 0.01f;

    Ref<GameObject> pointA;
    Ref<GameObject> pointB;
    float speed = 2.f;

    void Update() override;

  private:
    bool movingToB = true;
};

// One steady step of a walking figure towards its current point; the new movingToB.
bool WalkStep(Transform& figure, Vector3 target, float speed, float arrival, bool movingToB);

}  // namespace vs
