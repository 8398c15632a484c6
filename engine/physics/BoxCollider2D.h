#pragma once

#include "engine/physics/Collider2D.h"

namespace vs {

// A rectangle of `size` local units centred on the offset, turned with its object.
class BoxCollider2D final : public Collider2D {
  public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

  protected:
    const b2Shape& BuildShape(const ShapeFrame& frame, ShapeBuffer& buffer) const override;

  private:
    Vector2 size_{1.f, 1.f};
};

}  // namespace vs
