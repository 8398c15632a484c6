#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vs {

// Slides the level camera sideways with the thrown projectile, between fixed limits, never changing its
// height or depth. The match controller switches it on at a throw and reads StartingPosition to bring the
// camera back.
class CameraFollow final : public Behaviour {
public:
    static constexpr float minCameraX = 0.f;
    static constexpr float maxCameraX = 13.f;

    Vector3 StartingPosition{};
    bool IsFollowing = false;
    Ref<GameObject> BirdToFollow;

    void Start() override;
    void Update() override;
};

void RegisterCameraTypes();

}  // namespace vs
