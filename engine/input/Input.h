#pragma once

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace vs {

// This frame's input, read through the current world's InputService (see InputService.h for how touches,
// the primary pointer and taps relate). Without a world or an input service every query reads as "nothing
// pressed". Positions are screen pixels, origin bottom-left, y up. Main thread only.
class Input final {
public:
    static int touchCount();
    // Touch `index` in the order the fingers went down; a default Touch (fingerId -1) when out of range.
    static Touch GetTouch(int index);

    // Button 0 is the primary pointer: the left mouse button or the primary finger.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();

    // Escape or the platform's back event, in this frame.
    static bool GetBackPressed();
    // Mouse wheel steps this frame, positive away from the user; 0 without a wheel.
    static float mouseScrollDelta();
    // A tap began this frame: button 0 went down or a touch began. One physical tap makes this true in one
    // frame only, however the platform reports it.
    static bool anyTapBegan();
};

}  // namespace vs
