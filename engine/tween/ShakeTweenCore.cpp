#include "engine/tween/ShakeTweenCore.h"

#include <algorithm>
#include <cmath>

namespace vs::detail {

// Each way-point heads roughly back the way the last one came: opposite direction turned by up to
// `randomness` degrees either side. With fadeOut the amplitude shrinks linearly to the last one.
ShakeTweenCore::ShakeTweenCore(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                               float seconds, Vector2 strength, int vibrato, float randomness, bool snapping,
                               bool fadeOut, Random& random)
    : getter_(std::move(getter)), setter_(std::move(setter)), snapping_(snapping) {
    duration = seconds;
    ease = Ease::Linear;
    int segments = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * seconds)));
    float turn = Mathf::Clamp(randomness, 0.f, 180.f);
    points_.reserve(static_cast<size_t>(segments) + 1);
    points_.push_back({});
    float angle = random.Range(0.f, 360.f);
    for (int k = 1; k < segments; ++k) {
        float amplitude = fadeOut ? static_cast<float>(segments - k + 1) / static_cast<float>(segments) : 1.f;
        float r = angle * Mathf::Deg2Rad;
        points_.push_back({std::cos(r) * strength.x * amplitude, std::sin(r) * strength.y * amplitude});
        angle += 180.f + random.Range(-turn, turn);
    }
    points_.push_back({});
}

// Straight segments between the way-points, equal in time.
bool ShakeTweenCore::Render(double progress, int /*loop*/) {
    if (progress <= 0.0 || progress >= 1.0) {
        setter_(origin_);
        return true;
    }
    float e = Mathf::Clamp01(EaseValue(ease, static_cast<float>(progress)));
    float along = e * static_cast<float>(points_.size() - 1);
    size_t k = std::min(static_cast<size_t>(along), points_.size() - 2);
    Vector2 offset = Vector2::Lerp(points_[k], points_[k + 1], along - static_cast<float>(k));
    Vector3 value{origin_.x + offset.x, origin_.y + offset.y, origin_.z};
    if (snapping_) value = {std::round(value.x), std::round(value.y), value.z};
    setter_(value);
    return true;
}

}  // namespace vs::detail
