#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace vs {

// A convex outline through `points` (local units, plus the offset). The shape is their convex hull; a hull of
// more than 8 corners is simplified to the 8 that keep the most area, and a degenerate one (fewer than three
// corners, no area) becomes a tiny box so that the simulation stays valid.
class PolygonCollider2D final : public Collider2D {
  public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

  protected:
    const b2Shape& BuildShape(const ShapeFrame& frame, ShapeBuffer& buffer) const override;

  private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace vs
