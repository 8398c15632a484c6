#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vs {

// Keeps an interface rectangle (a boss's health bar on an overlay canvas) over a world object, sized in
// world units so that it grows and shrinks with the camera's zoom like the object itself. Once the object
// is gone the rectangle's own object is switched off.
class HealthBarFollow final : public Behaviour {
  public:
    Ref<GameObject> target;
    Vector3 offset{0.f, 1.2f, 0.f};  // from the target, in world units
    float worldWidth = 1.6f;          // the rectangle's width in world units

    void LateUpdate() override;
    // Places the rectangle now (also done every frame).
    void Follow();
};

}  // namespace vs
