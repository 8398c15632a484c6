/*
 * Turns the size into a Box2D polygon in the body's frame, refitting the live shape on a change.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeFrame.h"

namespace vs {

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    Refit();
}

const b2Shape& BoxCollider2D::BuildShape(const ShapeFrame& frame, ShapeBuffer& buffer) const {
    // Half extents: size 2 at scale -3 gives 3, since fabs drops the mirroring sign.
    float hx = std::max(std::fabs(size_.x * frame.scale.x) * 0.5f, kMinShapeExtent);
    float hy = std::max(std::fabs(size_.y * frame.scale.y) * 0.5f, kMinShapeExtent);
    buffer.polygon.SetAsBox(hx, hy, frame.Map(offset()), frame.angle);
    return buffer.polygon;
}

}  // namespace vs
