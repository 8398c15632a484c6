#pragma once

#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace vs {

// Everything input-related that is true for one frame. Rebuilt by InputService at frame step 2 and read-only
// for the rest of the frame.
struct InputState {
    static constexpr int kMouseButtons = 3;

    std::vector<Touch> touches;  // in the order the fingers went down; ended ones stay for their last frame
    std::array<bool, kMouseButtons> buttonHeld{};
    std::array<bool, kMouseButtons> buttonDown{};  // went down this frame
    std::array<bool, kMouseButtons> buttonUp{};    // went up this frame
    Vector2 pointerPosition;
    bool backPressed = false;
    float scrollDelta = 0.f;  // mouse wheel steps this frame, positive away from the user
    bool tapBegan = false;
};

}  // namespace vs
