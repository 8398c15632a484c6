#pragma once

namespace vs {

// Surface of a collider. Two touching colliders combine friction as sqrt(a * b) and bounciness as max(a, b).
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.f;
    bool operator==(const PhysicsMaterial2D&) const = default;
};

}  // namespace vs
