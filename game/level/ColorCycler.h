#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vs {

class SpriteRenderer;

// Sweeps a sprite's colour through the hues and back (fully saturated, full value) at a fixed alpha.
class ColorCycler final : public Behaviour {
  public:
    float cycleSpeed = 1.f;
    float alphaValue = 0.16f;

    void Start() override;
    void Update() override;

    // The colour at game time `time`.
    Color ColorAt(float time) const;

  private:
    Ref<SpriteRenderer> sprite_;
};

// Hue, saturation and value in [0, 1] to RGB with alpha 1.
Color HsvToRgb(float hue, float saturation, float value);

}  // namespace vs
