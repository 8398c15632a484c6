#pragma once

#include "engine/core/Behaviour.h"

namespace vs {

// Picks the camera's size once for two particular phone shapes (rounded aspects 0.60 and 0.56).
class CameraFixAspectRatio final : public Behaviour {
public:
    void Start() override;
    // The size for a screen aspect, or `current` for every other shape.
    static float SizeFor(float aspect, float current);
};

}  // namespace vs
