/*
 * Runs a target's health, sounds and animation. Start puts it in the falling state, then Update
 * chooses falling or idle from the vertical speed every frame, while collisions lower the health
 * and can end in DestroyPig. The idle and falling clips share one audio source, so StopIdleSound
 * and StopFallingSoundAndAnim check which clip it holds before they stop it.
 */
#include "game/level/Pig.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/ContactDamage.h"
#include "game/level/LevelScore.h"

namespace vs {

void Pig::Start() {
    // Taken once from the starting health: 150 gives 130, so a hit at speed 1.5 does 30 damage,
    // leaves 120 and brings on the hurt look.
    ChangeSpriteHealth = Health - kHurtMargin;
    pigAudioSource = GetComponent<AudioSource>();
    spriteRenderer_ = GetComponent<SpriteRenderer>();
    PlayIdleSound();
    if (!pigAnimator) Log::Warning("Pig '" + gameObject()->name + "' has no pigAnimator");
    SetTrigger("idle_anim");
    rb = GetComponent<Rigidbody2D>();
    PlayFallingSoundAndAnim();
}

// Re-sets a trigger every frame on purpose: the controller follows the latest of the two.
void Pig::Update() {
    if (!rb) return;
    if (rb->velocity().y < fallingThreshold) {
        PlayFallingSoundAndAnim();
    } else {
        StopFallingSoundAndAnim();
    }
}

void Pig::SetTrigger(const char* trigger) {
    if (pigAnimator) pigAnimator->SetTrigger(trigger);
}

void Pig::PlayIdleSound() {
    if (!pigAudioSource || !idleClip) return;
    pigAudioSource->loop = false;
    pigAudioSource->clip = idleClip;
    pigAudioSource->Play();
}

// An absent clip never matches, so a pig without idle or fall clips does not cut its own scared one-shot.
void Pig::StopIdleSound() {
    if (pigAudioSource && idleClip && pigAudioSource->clip == idleClip) pigAudioSource->Stop();
}

void Pig::PlayFallingSoundAndAnim() {
    SetTrigger("damage_anim");
    // This runs on every frame of a fall, so a sound still playing is left alone instead of being
    // restarted each time; an idle sound in progress also finishes first.
    if (!pigAudioSource || !FallClip || pigAudioSource->isPlaying()) return;
    pigAudioSource->loop = false;
    pigAudioSource->clip = FallClip;
    pigAudioSource->Play();
}

void Pig::StopFallingSoundAndAnim() {
    SetTrigger("idle_anim");
    // This runs on every frame without a fall; the clip check keeps it from cutting off the idle
    // sound.
    if (pigAudioSource && FallClip && pigAudioSource->clip == FallClip) pigAudioSource->Stop();
}

void Pig::PlayScaredAnimationAndSound() {
    if (pigAudioSource && scaredClip) {
        StopIdleSound();
        pigAudioSource->loop = false;
        pigAudioSource->PlayOneShot(scaredClip);
    }
    SetTrigger("scared_anim");
}

void Pig::PlayIdleAnimationAndSound() {
    if (pigAnimator) {
        // Clears a scared trigger the controller has not used yet, so it cannot fire after the
        // return to idle.
        pigAnimator->ResetTrigger("scared_anim");
        pigAnimator->SetTrigger("idle_anim");
    }
    if (pigAudioSource && idleClip) {
        pigAudioSource->Stop();
        PlayIdleSound();
    }
}

void Pig::OnCollisionEnter2D(const Collision2D& collision) {
    // Already on its way out this frame: a second contact must not pay or burst again.
    if (gameObject()->isDestroying()) return;
    // Comes before the body check, so landing on scenery also ends the falling sound.
    StopFallingSoundAndAnim();
    float damage = 0.f;
    if (!ContactDamage::FromOtherBody(collision, kDamagePerSpeed, damage)) return;
    // The projectile scores this itself.
    if (collision.gameObject && collision.gameObject->CompareTag("Bird")) {
        DestroyPig();
        return;
    }
    Health -= damage;
    if (damage >= kHitSoundDamage && pigAudioSource) pigAudioSource->Play();
    if (Health < ChangeSpriteHealth) {
        if (spriteRenderer_) spriteRenderer_->sprite = SpriteShownWhenHurt;
        SetTrigger("damage_anim");
    }
    if (Health <= 0.f) {
        Vector3 where = transform()->position();
        DestroyPig();
        LevelScore::Add(kPoints);
        LevelScore::Popup(world(), ScoreTextPrefab, where);
    }
}

// Adds no points itself: a projectile hit calls it alone, while the spent-health path pays
// separately.
void Pig::DestroyPig() {
    if (particlePrefab) {
        GameObject* effect = world().Instantiate(particlePrefab, transform()->position(), 0.f);
        if (effect) {
            if (auto* particles = effect->GetComponent<ParticleSystem>()) {
                particles->Play();
                if (auto* sound = effect->GetComponent<AudioSource>()) sound->Play();
                // The effect is an object of its own and outlives the pig, so it needs its own
                // timed removal.
                world().Destroy(effect, particles->duration + particles->startLifetime.constantMax);
            }
        }
    }
    world().Destroy(gameObject());
}

}  // namespace vs
