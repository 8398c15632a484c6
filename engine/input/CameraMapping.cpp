/*
 * Projects through whichever camera is main at the time of the call; without one, `screen` stays
 * untouched.
 */
#include "engine/input/CameraMapping.h"

#include "engine/render/Camera.h"

namespace vs {

bool MainCameraWorldToScreen(Vector2 world, Vector2& screen) {
    Camera* camera = Camera::main();
    if (!camera) return false;
    screen = camera->WorldToScreenPoint(Vector3(world));
    return true;
}

}  // namespace vs
