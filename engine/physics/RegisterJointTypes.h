#pragma once

namespace vs {

// HingeJoint2D and DistanceJoint2D for scene files; every number is checked before Box2D sees it.
void RegisterJointTypes();

}  // namespace vs
