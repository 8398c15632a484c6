/*
 * Builds a Box2D circle in the body's frame and refits it when the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

#include "engine/physics/ShapeFrame.h"

namespace vs {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    Refit();
}

const b2Shape& CircleCollider2D::BuildShape(const ShapeFrame& frame, ShapeBuffer& buffer) const {
    buffer.circle.m_p = frame.Map(offset());
    // The floor keeps a zero radius from giving a degenerate circle.
    buffer.circle.m_radius = std::max(radius_ * frame.LengthScale(), kMinShapeExtent);
    return buffer.circle;
}

}  // namespace vs
