/*
 * Records a moving object's path as timed points, oldest first. Each Sample() extends or moves the
 * head, then drops old points from the front.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace vs {

void TrailRenderer::Clear() { points_.clear(); }

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::SetColor(Color color) {
    startColor = color;
    endColor = color;
}

void TrailRenderer::Sample(float now) {
    if (emitting) {
        Vector3 here = transform()->position();
        // The head (last point) follows the object until it is far enough from the point before it.
        if (points_.size() < 2) {
            points_.push_back({here, now});
        } else {
            Point& head = points_.back();
            const Point& kept = points_[points_.size() - 2];
            // Tests the recorded head, not `here`: once the head is far enough it stays, and a new
            // head starts at the object.
            if (Vector3::Distance(head.position, kept.position) >= minVertexDistance) {
                points_.push_back({here, now});
            } else {
                head = {here, now};
            }
        }
    }
    // Times rise along the list, so everything before the first fresh point has expired. With none
    // fresh, the list empties.
    auto fresh =
        std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time <= time; });
    points_.erase(points_.begin(), fresh);
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    Clear();
}

}  // namespace vs
