#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vs {

class Animator;
class Behaviour;
class BossMovement;
class Rigidbody2D;
class TrailRenderer;

// What the two phase movers share: the way-points they found by tag, the body, the trail, and the flight
// between C and D.
class BossFlight final {
  public:
    static constexpr float kArrivalDistance = 0.1f;

    Ref<GameObject> pointC, pointD;
    bool movingToD = false;
    bool movingToC = false;

    // Before the first frame: gravity back on, the health looked up by the caller, trail off on "Foreground".
    void SetUp(Behaviour& boss, Ref<Rigidbody2D>& rb);
    // A flying frame's common start: the shuttle off, "damage_anim", trail on, no gravity.
    void TakeToTheAir(Behaviour& boss, Animator* animator, Rigidbody2D* rb);
    // One frame of the C-D shuttle; the first leg goes to C.
    void FlyBetweenCAndD(Behaviour& boss, float speed);

    // Moves the boss towards `target` by speed × frame time; true when it has arrived.
    static bool Step(Behaviour& boss, const GameObject& target, float speed);
    static GameObject* FindPoint(const char* tag);
};

}  // namespace vs
