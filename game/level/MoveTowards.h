#pragma once

#include "engine/core/Math.h"

namespace vs {

// Steps `current` straight towards `target` by at most `maxDistance`, never past it (all three axes).
inline Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 delta = target - current;
    float distance = delta.magnitude();
    if (distance <= maxDistance || distance == 0.f) return target;
    return current + delta * (maxDistance / distance);
}

}  // namespace vs
