#include "game/camera/CameraFixAspectRatio.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace vs {

float CameraFixAspectRatio::SizeFor(float aspect, float current) {
    // Single precision with halves to the even neighbour, so 0.555 and 0.605 fall as a phone's maths does.
    float r = std::nearbyintf(aspect * 100.f) / 100.f;
    if (r == 0.6f) return 12.f;
    if (r == 0.56f) return 4.6f;
    return current;
}

void CameraFixAspectRatio::Start() {
    Camera* camera = gameObject()->GetComponent<Camera>();
    if (!camera) return;
    float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    camera->orthographicSize = SizeFor(aspect, camera->orthographicSize);
}

}  // namespace vs
