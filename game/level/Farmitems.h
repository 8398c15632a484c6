#pragma once

#include "engine/content/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace vs {

class SpriteRenderer;

// A hay bale or crate: only hard hits count, and it leaves the structure once its health is down to 200,
// dropping its low-health object (loose straw, a broken crate) when it goes with health to spare.
class Farmitems final : public Behaviour {
  public:
    static constexpr float kDamagePerSpeed = 10.f;
    static constexpr float kMinDamage = 10.f;
    static constexpr float kDamagedLookHealth = 300.f;
    static constexpr float kLeaveHealth = 200.f;
    static constexpr int kPoints = 100;

    float Health = 500.f;
    Template ScoreTextPrefab;
    Sprite damagedSprite;
    Ref<SpriteRenderer> spriteRenderer;
    Template lowHealthPrefab;

    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

  private:
    bool prefabInstantiated = false;
};

}  // namespace vs
