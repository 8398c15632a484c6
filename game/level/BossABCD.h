#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/BossFlight.h"

namespace vs {

class Animator;
class BossHealth;
class Rigidbody2D;

// The phase mover of a four-point boss. By the integer health of the BossHealth beside it: from 600 up it
// rests; from 351 to 599 it flies between C and D; from 1 to 350 it flies the loop B, D, C, A.
class BossABCD final : public Behaviour {
  public:
    static constexpr int kRestsFrom = 600;
    static constexpr int kExtendedRouteUpTo = 350;

    float speeducus = 3.f;
    float speedNormal = 4.f;
    int currentHealth = 750;
    Ref<Rigidbody2D> rb;
    Ref<Animator> animator;
    Ref<BossHealth> health;

    void Start() override;
    void Update() override;

    // Which leg is flown, for tests and tools: 'A', 'B', 'C', 'D' or 0 when no flag is set.
    char CurrentLeg() const;

  private:
    void FlyExtendedRoute();

    Ref<GameObject> pointA, pointB;
    BossFlight flight_;  // C, D and their flags
    bool movingToB = true;
    bool movingToA = false;
};

}  // namespace vs
