/*
 * Builds a Box2D revolute joint from settings held in degrees, and converts the angle and speed
 * Box2D reports in radians back to degrees.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/ShapeFrame.h"

namespace vs {

b2Joint* HingeJoint2D::Build(b2World& world, const Frames& f) {
    b2RevoluteJointDef def;
    def.bodyA = f.other;
    def.bodyB = f.own;
    def.localAnchorA = ToB2(f.otherLocal);
    def.localAnchorB = ToB2(f.ownLocal);
    def.referenceAngle = f.referenceAngle;
    def.collideConnected = enableCollision;
    def.enableLimit = useLimits;
    // Box2D needs the lower limit at or below the upper one, so the pair is put in order: min 30
    // and max -10 give a lower limit of -10 and an upper limit of 30 degrees.
    def.lowerAngle = std::min(limits.min, limits.max) * Mathf::Deg2Rad;
    def.upperAngle = std::max(limits.min, limits.max) * Mathf::Deg2Rad;
    def.enableMotor = useMotor;
    def.motorSpeed = motor.motorSpeed * Mathf::Deg2Rad;
    def.maxMotorTorque = std::max(motor.maxMotorTorque, 0.f);
    return world.CreateJoint(&def);
}

float HingeJoint2D::jointAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    return j ? j->GetJointAngle() * Mathf::Rad2Deg : 0.f;
}

float HingeJoint2D::jointSpeed() const {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    return j ? j->GetJointSpeed() * Mathf::Rad2Deg : 0.f;
}

}  // namespace vs
