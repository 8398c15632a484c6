#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace vs {

class CanvasGroup;
class RectTransform;

// Brings a title in once per creation: after a wait in game time it fades in while sliding from
// startPosition to endPosition (anchored positions) and pulsing its size to 1.1 and back. Main thread only.
class TitleAnimation final : public Behaviour {
  public:
    float fadeDuration = 1.5f;
    float moveDuration = 2.f;
    float delayBeforeStart = 0.5f;
    Ease moveEase = Ease::OutBack;
    Vector2 startPosition{0.f, 0.f};
    Vector2 endPosition{0.f, 0.f};

    void Start() override;

  private:
    Routine AnimateTitle();

    RectTransform* rectTransform = nullptr;  // a component of this object: lives as long as this behaviour
    Ref<CanvasGroup> canvasGroup;
};

}  // namespace vs
