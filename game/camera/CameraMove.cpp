#include "game/camera/CameraMove.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/match/GameManager.h"
#include "game/sling/SlingShot.h"

namespace vs {

void CameraMove::Update() {
    if (!SlingShot || SlingShot->slingshotState != SlingshotState::Idle) return;
    if (GameManager::CurrentGameState != GameState::Playing) return;

    if (Input::GetMouseButtonDown(0)) {
        timeDragStarted = Time::time();
        dragSpeed = 0.f;
        previousPosition = Input::mousePosition();
        return;
    }
    if (!Input::GetMouseButton(0) || Time::time() - timeDragStarted <= holdBeforeDrag) return;

    Vector3 p = Input::mousePosition();
    float s = dragSpeed;
    Vector3 camera = transform()->position();
    float x = Mathf::Clamp(camera.x + (previousPosition.x - p.x) * s, minX, maxX);
    float y = Mathf::Clamp(camera.y + (previousPosition.y - p.y) * s, minY, maxY);
    transform()->SetPosition({x, y, camera.z});
    previousPosition = p;
    if (s < 0.1f) dragSpeed = s + 0.002f;
}

}  // namespace vs
