#include "game/camera/ParallaxScrolling.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace vs {

void ParallaxScrolling::Start() {
    camera = Camera::main();
    if (camera) previousCameraTransform = camera->transform()->position();
    if (ParallaxFactor == 0.f) Log::Warning(gameObject()->name + ": ParallaxFactor 0 keeps the layer still");
}

// After Update, so the layer follows where the camera was moved to in this frame, not one frame late.
void ParallaxScrolling::LateUpdate() {
    if (!camera || ParallaxFactor == 0.f) return;
    Vector3 now = camera->transform()->position();
    Vector3 p = transform()->position();
    transform()->SetPosition({p.x + (now.x - previousCameraTransform.x) / ParallaxFactor, p.y, p.z});
    previousCameraTransform = now;
}

}  // namespace vs
