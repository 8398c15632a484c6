#include "game/camera/CameraFollow.h"

#include "engine/content/TypeRegistry.h"

namespace vs {

// Captured before the first frame, so wherever the scene placed the camera is the start.
void CameraFollow::Start() { StartingPosition = transform()->position(); }

void CameraFollow::Update() {
    if (!IsFollowing) return;
    if (!BirdToFollow) {
        IsFollowing = false;
        return;
    }
    float x = Mathf::Clamp(BirdToFollow->transform()->position().x, minCameraX, maxCameraX);
    transform()->SetPosition({x, StartingPosition.y, StartingPosition.z});
}

void RegisterCameraTypes() {
    TypeRegistry::Instance()
        .Register<CameraFollow>("CameraFollow")
        .Field("IsFollowing", &CameraFollow::IsFollowing)
        .Field("BirdToFollow", &CameraFollow::BirdToFollow);
}

}  // namespace vs
