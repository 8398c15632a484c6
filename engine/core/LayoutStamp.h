#pragma once

#include <cstdint>

namespace vs {

// A counter that moves on every change of the object tree that can move interface rectangles without a
// write to their transforms: re-parenting, activation, a behaviour switched on or off, components added or
// removed, objects created or destroyed, a rectangle's own fields. Canvases lay out again only when it moved
// (or the screen changed). Per thread, like the worlds that run on it.
class LayoutStamp final {
public:
    static uint64_t Current() { return value_; }
    static void Touch() { ++value_; }

private:
    static inline thread_local uint64_t value_ = 1;
};

}  // namespace vs
