#include "game/camera/CameraFollow.h"

#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace vs {

// Captured before the first frame, so wherever the scene placed the camera is the start.
void CameraFollow::Start() { StartingPosition = transform()->position(); }

void CameraFollow::Update() {
    if (!IsFollowing) return;
    if (!BirdToFollow) {
        IsFollowing = false;
        return;
    }
    // The drawn position, between physics steps: following the simulated one, the camera would stand still
    // on every frame without a step.
    float birdX = BirdToFollow->transform()->position().x;
    if (auto* body = BirdToFollow->GetComponent<Rigidbody2D>()) birdX = Physics2D::InterpolatedPosition(*body).x;
    float x = Mathf::Clamp(birdX, minCameraX, maxCameraX);
    transform()->SetPosition({x, StartingPosition.y, StartingPosition.z});
}

}  // namespace vs
