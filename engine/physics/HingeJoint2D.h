#pragma once

#include "engine/physics/Joint2D.h"

namespace vs {

struct JointMotor2D {
    float motorSpeed = 0.f;       // degrees per second
    float maxMotorTorque = 10000.f;
};

struct JointAngleLimits2D {
    float min = 0.f;  // degrees
    float max = 0.f;
};

// A pin: the two bodies share the anchor point and turn freely about it (within limits, or driven by a
// motor, when switched on). The angle is this body's turn relative to the connected one since the joint
// was made.
class HingeJoint2D final : public Joint2D {
  public:
    bool useMotor = false;
    JointMotor2D motor;
    bool useLimits = false;
    JointAngleLimits2D limits;

    // Degrees and degrees per second; 0 while there is no Box2D joint.
    float jointAngle() const;
    float jointSpeed() const;

  protected:
    b2Joint* Build(b2World& world, const Frames& frames) override;
};

}  // namespace vs
