/*
 * Stores the points and style of a polyline and hands out its points in world space. The points
 * stay in the space they were given in; WorldPositions converts them on each call, so a later
 * change of the transform or of useWorldSpace shows up in the next result.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace vs {

// The clamp comes before the cast: -1 as a size_t would ask for an enormous vector.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.SetPosition index " + std::to_string(index) + " out of bounds (" +
                   std::to_string(positionCount()) + " points)");
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    // Unlike SetPosition, a bad index is not logged here and reads as a zero vector.
    if (index < 0 || index >= positionCount()) return {};
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& points) { positions = points; }

void LineRenderer::SetColor(Color color) {
    startColor = color;
    endColor = color;
}

void LineRenderer::SetWidth(float width) {
    startWidth = width;
    endWidth = width;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vector3> out;
    out.reserve(positions.size());
    for (const Vector3& p : positions) out.push_back(transform()->TransformPoint(p));
    return out;
}

}  // namespace vs
