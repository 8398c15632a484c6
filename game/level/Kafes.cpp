#include "game/level/Kafes.h"

#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/BlockHit.h"
#include "game/level/ContactDamage.h"

namespace vs {

void Kafes::Start() {
    ChangeSpriteHealth = Health - kHurtMargin;
    animator = GetComponent<Animator>();
    spriteRenderer_ = GetComponent<SpriteRenderer>();
}

// The hurt look tests the health from before this hit, so it shows from the contact after the one that
// crossed the threshold.
void Kafes::OnCollisionEnter2D(const Collision2D& collision) {
    if (gameObject()->isDestroying()) return;
    float damage = 0.f;
    if (!ContactDamage::FromOtherBody(collision, kDamagePerSpeed, damage)) return;
    if (damage >= kHitSoundDamage) BlockHit::PlayHitSound(*this);
    if (Health < ChangeSpriteHealth) {
        if (spriteRenderer_) spriteRenderer_->sprite = SpriteShownWhenHurt;
        if (animator) animator->SetTrigger(kHurtTrigger);
    }
    Health -= damage;
    if (Health <= 0.f) StartRoutine(BreakSequence());
}

// Layer 10 when the controller has one. Otherwise the length of the state that the break trigger leads to,
// which is what the break animation takes; a short wait when nothing times it.
float Kafes::BreakWait() {
    if (!animator || !animator->runtimeAnimatorController) return kFallbackBreakWait;
    if (animator->layerCount() > kBreakLayer)
        return animator->GetCurrentAnimatorStateInfo(kBreakLayer).length;
    const AnimatorController& controller = *animator->runtimeAnimatorController;
    const int trigger = controller.FindParameter(kBreakTrigger);
    if (trigger < 0) return kFallbackBreakWait;
    for (const AnimatorController::Layer& layer : controller.layers) {
        for (const AnimatorController::Transition& t : layer.transitions) {
            for (const AnimatorController::Condition& condition : t.conditions) {
                if (condition.parameter == trigger) return layer.states[static_cast<size_t>(t.to)].length;
            }
        }
    }
    return kFallbackBreakWait;
}

Routine Kafes::BreakSequence() {
    if (animator) {
        animator->ResetTrigger(kHurtTrigger);
        animator->SetTrigger(kBreakTrigger);
    }
    co_await WaitForSeconds{BreakWait()};
    // Each finishing contact runs its own sequence; the first one to get here replaces the cage.
    if (gameObject()->isDestroying()) co_return;
    const Vector3 where = transform()->position();
    world().Instantiate(piece1Prefab, where, 0.f);
    world().Instantiate(piece2Prefab, where, 0.f);
    world().Destroy(gameObject());
}

}  // namespace vs
