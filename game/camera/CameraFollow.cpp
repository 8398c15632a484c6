#include "game/camera/CameraFollow.h"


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

}  // namespace vs
