/*
 * Creates a Box2D distance joint between the two anchors, as a rod or a rope depending on its
 * minimum length.
 */
#include "engine/physics/DistanceJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/ShapeFrame.h"

namespace vs {

b2Joint* DistanceJoint2D::Build(b2World& world, const Frames& f) {
    if (autoConfigureDistance) distance = Vector2::Distance(f.ownWorld, f.otherWorld);
    // Coincident anchors measure 0, so the length is floored at b2_linearSlop.
    float length = std::max(distance, b2_linearSlop);
    b2DistanceJointDef def;
    def.bodyA = f.other;
    def.bodyB = f.own;
    def.localAnchorA = ToB2(f.otherLocal);
    def.localAnchorB = ToB2(f.ownLocal);
    def.collideConnected = enableCollision;
    def.length = length;
    def.maxLength = length;
    // With distance 2, a rod is held at exactly 2 and a rope anywhere from 0 to 2.
    def.minLength = maxDistanceOnly ? 0.f : length;
    def.stiffness = 0.f;  // rigid within its limits
    def.damping = 0.f;
    return world.CreateJoint(&def);
}

}  // namespace vs
