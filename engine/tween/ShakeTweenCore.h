#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenCore.h"

namespace vs::detail {

// Jitters a position in the x/y plane through random way-points around its start value and ends exactly
// on it. The way-points are drawn when the tween is made, from the given generator (the World's seeded
// one), so a replay shakes the same way.
class ShakeTweenCore final : public TweenCore {
  public:
    ShakeTweenCore(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                   Vector2 strength, int vibrato, float randomness, bool snapping, bool fadeOut,
                   Random& random);

  protected:
    void Startup() override { origin_ = getter_(); }
    bool Render(double progress, int loop) override;

  private:
    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    std::vector<Vector2> points_;  // offsets; the first and the last are zero
    Vector3 origin_;
    bool snapping_;
};

}  // namespace vs::detail
