#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vs {

// A flying background figure that shuttles between the objects tagged "PointA_egg" and "PointB_egg".
class BackFlyMove final : public Behaviour {
  public:
    static constexpr float kArrivalDistance = 0.01f;

    float speed = 2.f;

    void Start() override;
    void Update() override;

  private:
    Ref<GameObject> pointA;
    Ref<GameObject> pointB;
    bool movingToB = true;
};

}  // namespace vs
