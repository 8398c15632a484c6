#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vs {

class Camera;

// Moves a background layer sideways by a fraction of the camera's motion: a factor of 2 moves it half as
// far as the camera, in the same direction.
class ParallaxScrolling final : public Behaviour {
public:
    Ref<Camera> camera;
    float ParallaxFactor = 0.f;
    Vector3 previousCameraTransform{};

    void Start() override;
    void LateUpdate() override;
};

}  // namespace vs
