#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vs {

class Text;

// A score pop-up text that rises along its own up axis and fades, and is gone after fadeDuration.
// Its label is the first Text on its object or below it.
class ScorePopup final : public Behaviour {
  public:
    float moveSpeed = 2.f;
    float fadeDuration = 1.f;
    Vector3 Offset{0.f, 2.f, 0.f};
    Vector3 RandomizeInstensity{0.5f, 0.f, 0.f};

    void Start() override;
    void Update() override;

  private:
    Ref<Text> label;
};

}  // namespace vs
