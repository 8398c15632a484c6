#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/content/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace vs {

class Animator;
class AudioSource;
class Rigidbody2D;
class SpriteRenderer;

// A target of the level. Moving bodies wear its health down by their speed; any projectile destroys it
// outright. It looks scared while the player pulls the slingshot and plays its fall animation and sound
// while it drops.
class Pig final : public Behaviour {
  public:
    static constexpr float kDamagePerSpeed = 20.f;
    static constexpr float kHitSoundDamage = 10.f;
    static constexpr float kHurtMargin = 20.f;
    static constexpr int kPoints = 100;

    Template ScoreTextPrefab;
    float Health = 150.f;
    Sprite SpriteShownWhenHurt;
    Ref<Animator> pigAnimator;
    Template particlePrefab;
    Ref<AudioSource> pigAudioSource;
    AudioClip scaredClip;
    AudioClip idleClip;
    AudioClip FallClip;
    Ref<Rigidbody2D> rb;
    float fallingThreshold = -0.1f;

    // Called by the slingshot on every pig at the grab and at the release.
    void PlayScaredAnimationAndSound();
    void PlayIdleAnimationAndSound();

    void PlayIdleSound();
    void StopIdleSound();
    void PlayFallingSoundAndAnim();
    void StopFallingSoundAndAnim();
    void DestroyPig();

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

  private:
    void SetTrigger(const char* trigger);

    float ChangeSpriteHealth = 0.f;
    Ref<SpriteRenderer> spriteRenderer_;
};

}  // namespace vs
