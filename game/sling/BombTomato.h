#pragma once

#include "engine/content/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "game/match/GameTypes.h"

namespace vs {

// A tomato the player bursts in flight with a tap: it turns into its alternative object, which carries on
// with its position and velocities.
class BombTomato final : public Behaviour {
public:
    Template alternativePrefab;
    bool hasBeenThrown = false;

    BirdState State() const { return state_; }

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    void OnThrow();

private:
    void ChangeToAlternativePrefab();

    Ref<Animator> animator;
    Ref<Rigidbody2D> rb;
    BirdState state_ = BirdState::BeforeThrown;
    bool replaced_ = false;
};

// A tomato piece that falls freely from the start and reports rest to its animator.
class TomatoParca final : public Behaviour {
public:
    BirdState State() const { return state_; }
    void Start() override;
    void FixedUpdate() override;
    void OnThrow();

private:
    Ref<Animator> animator;
    Ref<Rigidbody2D> rb;
    BirdState state_ = BirdState::BeforeThrown;
};

// Makes a falling piece fall faster than gravity alone (multiplier 1 changes nothing).
class ParcaTomato final : public Behaviour {
public:
    float fallSpeedMultiplier = 1.f;
    void Start() override;
    void Update() override;
    void OnThrow();

private:
    void ApplyFallSpeed();
    Ref<Rigidbody2D> rb;
};

}  // namespace vs
