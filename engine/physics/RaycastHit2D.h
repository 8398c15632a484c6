#pragma once

#include "engine/core/Math.h"

namespace vs {

class Collider2D;
class Rigidbody2D;

// The first collider a ray met; tests false when it met none.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0.f;
    float fraction = 0.f;  // of the cast distance

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace vs
