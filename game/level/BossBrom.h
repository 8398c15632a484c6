#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/BossFlight.h"

namespace vs {

class Animator;
class BossHealth;
class Rigidbody2D;

// The phase mover of a two-point boss: it rests from 450 health up and below that flies between C and D.
class BossBrom final : public Behaviour {
  public:
    static constexpr int kRestsFrom = 450;

    float speeducus = 3.f;
    int currentHealth = 500;
    Ref<Rigidbody2D> rb;
    Ref<Animator> animator;
    Ref<BossHealth> health;

    void Start() override;
    void Update() override;

    // 'C' or 'D' while a leg is flown, else 0 (before the first flight).
    char CurrentLeg() const { return flight_.movingToD ? 'D' : flight_.movingToC ? 'C' : 0; }

  private:
    BossFlight flight_;
};

}  // namespace vs
