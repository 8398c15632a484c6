#pragma once

#include "engine/core/Math.h"

namespace vs {

class Transform;

// The turn of the background figures: once a step lands within `arrival` of the target, the figure heads
// for the other point and is mirrored (its local scale x negated). Returns the new movingToB.
bool ShuttleArrive(Transform& figure, Vector3 target, float arrival, bool movingToB);

}  // namespace vs
