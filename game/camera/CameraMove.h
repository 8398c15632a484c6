#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vs {

class SlingShot;
// The field below is named after its type, as the scenes name it; the alias keeps the type reachable.
using SlingShotRef = Ref<SlingShot>;

// Lets the player drag the level view around while the slingshot waits. The view moves against the finger,
// starting from standstill and speeding up each frame, inside fixed limits.
class CameraMove final : public Behaviour {
public:
    static constexpr float minX = 0.f;
    static constexpr float maxX = 13.36336f;
    static constexpr float minY = 0.f;
    static constexpr float maxY = 6.5f;
    static constexpr float holdBeforeDrag = 0.05f;

    float dragSpeed = 0.01f;
    float timeDragStarted = 0.f;
    Vector3 previousPosition{};
    SlingShotRef SlingShot;

    void Update() override;
};

}  // namespace vs
