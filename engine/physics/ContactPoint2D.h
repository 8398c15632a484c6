#pragma once

#include "engine/core/Math.h"

namespace vs {

// One point of a contact, in world space. The normal points from the other collider into this one.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0.f;  // negative while the shapes overlap
};

}  // namespace vs
