/*
 * Turns linear progress into eased progress with closed-form curves, which the tween cores sample
 * as they render. Both ends are pinned before a curve is chosen, so times at or beyond 0 and 1
 * never reach the formulas. The in and in-out bounces are built by mirroring and halving the out
 * bounce.
 */
#include "engine/tween/Ease.h"

namespace vs {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
    // n equals d squared, so neighbouring arcs meet at 1: at t = 2/d the second arc's offset is
    // 0.5/d, giving 0.25 + 0.75.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

// Standard easing curves on [0, 1].
float EaseValue(Ease ease, float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease == Ease::Unset ? kDefaultEase : ease) {
        case Ease::Unset:
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.f * t * t;
            float u = 2.f - 2.f * t;
            return 1.f - u * u * 0.5f;
        }
        case Ease::InBack:
            // Negative at first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
            return t * t * ((kBack + 1.f) * t - kBack);
        case Ease::OutBack: {
            float u = t - 1.f;
            return 1.f + u * u * ((kBack + 1.f) * u + kBack);
        }
        case Ease::InOutBack: {
            float u = 2.f * t;
            if (u < 1.f) return 0.5f * u * u * ((kBackInOut + 1.f) * u - kBackInOut);
            u -= 2.f;
            return 0.5f * (u * u * ((kBackInOut + 1.f) * u + kBackInOut) + 2.f);
        }
        case Ease::InBounce:
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.f - OutBounce(1.f - 2.f * t))
                            : 0.5f * (1.f + OutBounce(2.f * t - 1.f));
    }
    // Reached only by a value outside the enum, which plays as linear.
    return t;
}

}  // namespace vs
