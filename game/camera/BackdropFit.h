#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace vs {

// Keeps a backdrop sprite (the sky, a child of the camera) over the whole view, whatever the screen's shape
// and the camera's zoom, so no bare bands show at the sides of wide screens. It is scaled without distortion
// to the view's width; on views taller than the sprite it sits at the bottom, over the horizon, and the
// camera's background colour (the sky's top colour) carries on above it.
class BackdropFit final : public Behaviour {
public:
    float overscan = 1.02f;  // a hair larger than the view, so rounding never shows an edge

    void LateUpdate() override;

private:
    Vector2 natural_{};  // the sprite's own shape, read once
};

}  // namespace vs
