#include "engine/tween/PunchTweenCore.h"

#include <algorithm>
#include <cmath>

namespace vs::detail {

// `vibrato` counts swings per second; at least one out and one back.
PunchTweenCore::PunchTweenCore(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                               Vector3 punch, float seconds, int vibrato, float elasticity, bool snapping)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      punch_(punch),
      halfSwings_(std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * seconds)))),
      elasticity_(Mathf::Clamp01(elasticity)),
      snapping_(snapping) {
    duration = seconds;
    ease = Ease::Linear;  // the swing has its own shape; an ease only bends its timing
}

// Linear decay times a sine whose backward lobes are damped by the elasticity.
bool PunchTweenCore::Render(double progress, int /*loop*/) {
    if (progress <= 0.0 || progress >= 1.0) {
        setter_(origin_);
        return true;
    }
    float e = Mathf::Clamp01(EaseValue(ease, static_cast<float>(progress)));
    float swing = std::sin(Mathf::PI * static_cast<float>(halfSwings_) * e);
    if (swing < 0.f) swing *= elasticity_;
    Vector3 value = origin_ + punch_ * ((1.f - e) * swing);
    if (snapping_) value = {std::round(value.x), std::round(value.y), std::round(value.z)};
    setter_(value);
    return true;
}

}  // namespace vs::detail
