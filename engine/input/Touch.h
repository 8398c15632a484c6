#pragma once

#include "engine/core/Math.h"

namespace vs {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger as seen in one frame. Positions are screen pixels with the origin at the bottom-left corner and
// y up; deltaPosition is the movement since the previous frame (zero in the frame the finger went down).
struct Touch {
    int fingerId = -1;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace vs
