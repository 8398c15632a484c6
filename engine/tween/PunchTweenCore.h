#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace vs::detail {

// A damped swing of a vector around its start value: out by `punch`, back past the start (scaled by
// `elasticity`), and so on with shrinking amplitude, ending exactly on the start value.
class PunchTweenCore final : public TweenCore {
  public:
    PunchTweenCore(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                   float duration, int vibrato, float elasticity, bool snapping);

  protected:
    void Startup() override { origin_ = getter_(); }
    bool Render(double progress, int loop) override;

  private:
    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    Vector3 punch_;
    Vector3 origin_;
    int halfSwings_;
    float elasticity_;
    bool snapping_;
};

}  // namespace vs::detail
