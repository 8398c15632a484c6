#pragma once

#include "engine/core/Math.h"

namespace vs {

// The default world-to-screen mapping of scripted input: the main camera of the current frame. False when
// there is no main camera.
bool MainCameraWorldToScreen(Vector2 world, Vector2& screen);

}  // namespace vs
