#include "game/camera/CameraPinchToZoom.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraFraming.h"

namespace vs {

void CameraPinchToZoom::Update() {
    if (Input::touchCount() == 2) {
        Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
        Vector2 aPrev = a.position - a.deltaPosition, bPrev = b.position - b.deltaPosition;
        Zoom((aPrev - bPrev).magnitude() - (a.position - b.position).magnitude());
    }
    // The wheel away from the user zooms in, as fingers moving apart do.
    if (float steps = Input::mouseScrollDelta(); steps != 0.f) Zoom(-steps * pixelsPerWheelStep);
}

void CameraPinchToZoom::Zoom(float d) {
    Camera* camera = gameObject()->GetComponent<Camera>();
    if (!camera || d == 0.f) return;
    if (camera->orthographic) {
        // A screen so narrow that the level only fits zoomed out further keeps that fit as its limit, or the
        // first pinch would throw the slingshot or the pigs out of view.
        float upper = maxOrthographicSize;
        if (auto* framing = gameObject()->GetComponent<CameraFraming>())
            upper = std::max(upper, framing->fittedSize());
        camera->orthographicSize =
            Mathf::Clamp(camera->orthographicSize + d * orthoZoomSpeed, minOrthographicSize, upper);
    } else {
        camera->fieldOfView =
            Mathf::Clamp(camera->fieldOfView + d * perspectiveZoomSpeed, minFieldOfView, maxFieldOfView);
    }
}

}  // namespace vs
