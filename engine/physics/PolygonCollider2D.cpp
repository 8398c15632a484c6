/*
 * Rebuilds a Box2D polygon from the stored outline whenever a shape is asked for. The points are
 * mapped through the frame first, then reduced to a hull, cut to the corner limit and tested. The
 * stored outline is not changed by this, so each build starts again from the full set of points.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeFrame.h"

namespace vs {

namespace {

// Twice the signed area of triangle o, a, b: positive for a left turn, zero when the three are
// collinear.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

// Andrew's monotone chain: counter-clockwise, without collinear corners.
std::vector<b2Vec2> ConvexHull(std::vector<b2Vec2> points) {
    std::sort(points.begin(), points.end(),
              [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    std::vector<b2Vec2> hull(2 * points.size());
    size_t k = 0;
    for (const b2Vec2& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.f) --k;
        hull[k++] = p;
    }
    // The upper chain runs back from the second-last point, since the last one already ends the
    // lower chain. `lower` stops the popping from eating into that chain.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.f) --k;
        hull[k++] = points[i];
    }
    // The walk back ends on the starting point, which would otherwise be in the hull twice.
    hull.resize(k - 1);
    return hull;
}

// Drops the corners that add the least area until Box2D's limit is met.
void Simplify(std::vector<b2Vec2>& hull) {
    while (hull.size() > static_cast<size_t>(b2_maxPolygonVertices)) {
        size_t n = hull.size();
        size_t weakest = 0;
        float least = INFINITY;
        for (size_t i = 0; i < n; ++i) {
            float area = std::fabs(Cross(hull[(i + n - 1) % n], hull[i], hull[(i + 1) % n]));
            if (area < least) {
                least = area;
                weakest = i;
            }
        }
        hull.erase(hull.begin() + static_cast<std::ptrdiff_t>(weakest));
    }
}

// Box2D asserts on outlines it would weld into fewer than three corners or that have no area.
bool Usable(const std::vector<b2Vec2>& hull) {
    size_t n = hull.size();
    if (n < 3) return false;
    float area = 0.f;
    for (size_t i = 0; i < n; ++i) {
        const b2Vec2& a = hull[i];
        const b2Vec2& b = hull[(i + 1) % n];
        if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) return false;
        area += b2Cross(a, b);
    }
    // The shoelace sum is positive only for counter-clockwise order, which the hull delivers.
    return area * 0.5f > b2_linearSlop * b2_linearSlop;
}

}  // namespace

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    Refit();
}

const b2Shape& PolygonCollider2D::BuildShape(const ShapeFrame& frame, ShapeBuffer& buffer) const {
    std::vector<b2Vec2> mapped;
    mapped.reserve(points_.size());
    for (const Vector2& p : points_) mapped.push_back(frame.Map(p + offset()));
    std::vector<b2Vec2> hull = ConvexHull(mapped);
    Simplify(hull);
    if (Usable(hull)) {
        buffer.polygon.Set(hull.data(), static_cast<int32>(hull.size()));
    } else {
        // Without points, the box sits at the mapped offset.
        b2Vec2 center = mapped.empty() ? frame.Map(offset()) : mapped.front();
        buffer.polygon.SetAsBox(kMinShapeExtent, kMinShapeExtent, center, 0.f);
    }
    return buffer.polygon;
}

}  // namespace vs
