#pragma once

#include "engine/core/Behaviour.h"

namespace vs {

// An early common base of the vegetables, kept for scenes that may carry it; no ability derives from it.
class Vegetable : public Behaviour {
public:
    float speed = 10.f;
    float jumpForce = 10.f;
    float health = 100.f;
    bool IsAbilityUsed = false;

    virtual void SpecialAbility();
};

}  // namespace vs
