#pragma once

#include "engine/content/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace vs {

class Animator;
class SpriteRenderer;

// A cage: worn down like a block, but it pays nothing. When its health is spent it plays its break
// animation and falls apart into two pieces.
class Kafes final : public Behaviour {
  public:
    static constexpr float kDamagePerSpeed = 10.f;
    static constexpr float kHitSoundDamage = 10.f;
    static constexpr float kHurtMargin = 100.f;
    // The break waits for the state playing on this layer of the cage's controller.
    static constexpr int kBreakLayer = 10;
    static constexpr const char* kBreakTrigger = "Destruction";
    // The hurt look: the break trigger would play the break's fade on a cage that is still solid.
    static constexpr const char* kHurtTrigger = "hurt";
    // The wait when nothing in the controller times the break.
    static constexpr float kFallbackBreakWait = 0.5f;

    float Health = 400.f;
    Template piece1Prefab;
    Template piece2Prefab;
    Sprite SpriteShownWhenHurt;
    Ref<Animator> animator;

    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

  private:
    Routine BreakSequence();
    float BreakWait();

    float ChangeSpriteHealth = 0.f;
    Ref<SpriteRenderer> spriteRenderer_;
};

}  // namespace vs
