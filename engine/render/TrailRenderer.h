#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace vs {

// A streak behind a moving object: it samples the object's world position on game time and drops samples
// older than `time` seconds. Widths and colours run from start (at the object) to end (the oldest point).
// Switching the trail off (disabling it or its object) forgets its points, so a trail switched back on
// starts again where the object is instead of streaking across a jump.
class TrailRenderer final : public Renderer {
  public:
    struct Point {
        Vector3 position;  // world
        float time;        // game time at which it was recorded
    };

    float time = 5.f;
    float startWidth = 0.2f;
    float endWidth = 0.f;
    Color startColor{1.f, 1.f, 1.f, 1.f};
    Color endColor{1.f, 1.f, 1.f, 0.f};
    // A new point is kept once the object is this far from the last kept one; in between, the newest
    // point follows the object.
    float minVertexDistance = 0.1f;
    bool emitting = true;  // false: no new points, the old ones still age out

    void Clear();
    // Oldest first; the last point is the object's latest position.
    const std::vector<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;
    void SetColor(Color color);

    // Records the object's position at game time `now` and drops expired points (the RenderSystem calls it
    // once per frame).
    void Sample(float now);

    void OnDisable() override;

  private:
    std::vector<Point> points_;
};

}  // namespace vs
