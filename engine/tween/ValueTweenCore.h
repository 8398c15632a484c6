#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace vs::detail {

// Which components of a vector tween are written; the others keep whatever they hold at each write, so
// a MoveY and a MoveX on the same object do not fight.
enum Axes : uint8_t { kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAllAxes = 7 };

// Tween of one value read and written through a getter and a setter (float, int, Vector2, Vector3).
template <class T>
class ValueTweenCore final : public TweenCore {
  public:
    ValueTweenCore(std::function<T()> getter, std::function<void(T)> setter, T end, uint8_t axes = kAllAxes,
                   bool snapping = false)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          endInput_(end),
          axes_(axes),
          snapping_(snapping) {}

  protected:
    void Startup() override {
        start_ = getter_();
        end_ = relative ? start_ + endInput_ : endInput_;
    }

    bool Render(double progress, int /*loop*/) override {
        // The ends are written exactly; in between, back eases may leave [0, 1] and overshoot.
        T value = progress >= 1.0   ? end_
                  : progress <= 0.0 ? start_
                                    : Blend(start_, end_, EaseValue(ease, static_cast<float>(progress)));
        if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>) {
            if (axes_ != kAllAxes) value = KeepOtherAxes(value, getter_());
        }
        setter_(snapping_ ? Snap(value) : value);
        return true;
    }

  private:
    static T Blend(T a, T b, float e) {
        if constexpr (std::is_same_v<T, int>) {
            // Halves go to the even neighbour, like the rounding of the displayed counters.
            return static_cast<int>(std::nearbyint(a + (static_cast<double>(b) - a) * e));
        } else {
            return a + (b - a) * e;
        }
    }

    T KeepOtherAxes(T value, T current) const {
        if (!(axes_ & kAxisX)) value.x = current.x;
        if (!(axes_ & kAxisY)) value.y = current.y;
        if constexpr (std::is_same_v<T, Vector3>) {
            if (!(axes_ & kAxisZ)) value.z = current.z;
        }
        return value;
    }

    static T Snap(T v) {
        if constexpr (std::is_same_v<T, float>) {
            return std::round(v);
        } else if constexpr (std::is_same_v<T, int>) {
            return v;
        } else if constexpr (std::is_same_v<T, Vector2>) {
            return {std::round(v.x), std::round(v.y)};
        } else {
            return {std::round(v.x), std::round(v.y), std::round(v.z)};
        }
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T endInput_;
    T start_{};
    T end_{};
    uint8_t axes_;
    bool snapping_;
};

}  // namespace vs::detail
