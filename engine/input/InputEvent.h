#pragma once

#include "engine/core/Math.h"

namespace vs {

// A raw input happening, as the platform or a script reports it, before it is folded into a frame's state.
// Positions are screen pixels (origin bottom-left, y up).
struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        Back,
        Wheel  // position.y: scroll steps, positive away from the user (zoom in)
    };

    Kind kind = Kind::PointerMove;
    int id = 0;  // the mouse button (0 primary, 1 secondary, 2 middle) or the finger id
    Vector2 position;
    bool hasPosition = true;  // false: a release that keeps the last known position
};

}  // namespace vs
