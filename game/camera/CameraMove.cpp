#include "game/camera/CameraMove.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/camera/CameraFraming.h"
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
    // A view framed outside the limits (zoomed out on a narrow screen) may pan back to where it was framed
    // rather than jump inside them at the first touch.
    float loX = minX, hiX = maxX, loY = minY, hiY = maxY;
    if (auto* framing = gameObject()->GetComponent<CameraFraming>(); framing && framing->fittedSize() > 0.f) {
        Vector3 f = framing->framedPosition();
        loX = std::min(loX, f.x);
        hiX = std::max(hiX, f.x);
        loY = std::min(loY, f.y);
        hiY = std::max(hiY, f.y);
    }
    float x = Mathf::Clamp(camera.x + (previousPosition.x - p.x) * s, loX, hiX);
    float y = Mathf::Clamp(camera.y + (previousPosition.y - p.y) * s, loY, hiY);
    transform()->SetPosition({x, y, camera.z});
    previousPosition = p;
    if (s < 0.1f) dragSpeed = s + 0.002f;
}

}  // namespace vs
