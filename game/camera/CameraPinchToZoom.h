#pragma once

#include "engine/core/Behaviour.h"

namespace vs {

// Zooms the camera with two fingers, and on desktop with the mouse wheel, within fixed limits.
class CameraPinchToZoom final : public Behaviour {
public:
    static constexpr float minOrthographicSize = 2.f;
    static constexpr float maxOrthographicSize = 12.f;
    static constexpr float minFieldOfView = 0.1f;
    static constexpr float maxFieldOfView = 179.9f;
    // A wheel step zooms as far as fingers moving this many pixels together.
    static constexpr float pixelsPerWheelStep = 2.f;

    float perspectiveZoomSpeed = 0.5f;
    float orthoZoomSpeed = 0.5f;

    void Update() override;
    // Applies a pinch of `d` pixels (positive: fingers moved together, zooming out).
    void Zoom(float d);
};

}  // namespace vs
