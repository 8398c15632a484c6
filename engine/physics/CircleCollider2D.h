#pragma once

#include "engine/physics/Collider2D.h"

namespace vs {

// A circle of `radius` local units around the offset; its world radius grows with the larger axis of the
// object's world scale.
class CircleCollider2D final : public Collider2D {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    const b2Shape& BuildShape(const ShapeFrame& frame, ShapeBuffer& buffer) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace vs
