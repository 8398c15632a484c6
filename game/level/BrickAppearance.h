#pragma once

#include "engine/content/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vs {

class Collider2D;
class Rigidbody2D;

// A block that grows into the level at the start: inert (no contacts, no fall) until it has reached the
// scale the scene gave it.
class BrickAppearance final : public Behaviour {
  public:
    static constexpr float kGrowSeconds = 3.f;

    Template particlePrefab;
    Ref<Collider2D> col;
    Ref<Rigidbody2D> rb;
    Vector3 originalScale{1.f, 1.f, 1.f};

    void Awake() override;
    void Start() override;

  private:
    void OnGrown();
};

}  // namespace vs
