#pragma once

#include "engine/physics/Joint2D.h"

namespace vs {

// Keeps the two anchors `distance` apart: a rigid rod, or with maxDistanceOnly a rope that may slacken.
class DistanceJoint2D final : public Joint2D {
  public:
    // Takes the anchors' distance when the joint is made.
    bool autoConfigureDistance = true;
    float distance = 1.f;
    bool maxDistanceOnly = false;

  protected:
    b2Joint* Build(b2World& world, const Frames& frames) override;
};

}  // namespace vs
