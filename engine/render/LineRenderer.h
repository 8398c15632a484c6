#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace vs {

// A polyline through `positions`, its width and colour interpolated from the first point (start) to the
// last (end). Points are world positions when useWorldSpace, else local to the object's transform.
class LineRenderer final : public Renderer {
  public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1.f, 1.f, 1.f, 1.f};
    Color endColor{1.f, 1.f, 1.f, 1.f};
    bool useWorldSpace = true;
    bool loop = false;  // joins the last point back to the first

    int positionCount() const { return static_cast<int>(positions.size()); }
    // New points start at the origin; existing ones are kept.
    void SetPositionCount(int count);
    // Out-of-range indices log an error and change nothing.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points);
    // Sets both ends' colour.
    void SetColor(Color color);
    void SetWidth(float width);

    // The points in world space, as a backend draws them.
    std::vector<Vector3> WorldPositions() const;
};

}  // namespace vs
