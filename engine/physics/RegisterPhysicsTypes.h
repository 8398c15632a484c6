#pragma once

namespace vs {

// Registers Rigidbody2D and the colliders for scene files. Called from RegisterEngineTypes.
void RegisterPhysicsTypes();

}  // namespace vs
