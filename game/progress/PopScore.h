#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vs {

class SpriteRenderer;

// A score pop-up sprite that flies to a fixed point of the world (23, 12) in 1 / moveSpeed seconds,
// fades once it is near, and destroys its object when it arrives.
class PopScore final : public Behaviour {
  public:
    float moveSpeed = 5.f;
    float fadeDuration = 1.f;
    Vector3 Offset{0.f, 2.f, 0.f};
    Vector3 RandomizeInstensity{0.5f, 0.f, 0.f};

    void Start() override;
    void Update() override;

    static constexpr Vector2 kTarget{23.f, 12.f};

  private:
    Ref<SpriteRenderer> sprite;
    Vector3 startPosition;
    Vector3 targetPosition;
    float progress = 0.f;
};

// Offset plus a random x and y in [-range, +range]: where a score pop-up appears next to what broke.
Vector3 ScorePopupDisplacement(Vector3 offset, Vector3 range);

}  // namespace vs
