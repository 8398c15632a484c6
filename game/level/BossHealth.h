#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/content/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vs {

class Animator;
class AudioSource;
class Rigidbody2D;
class Slider;

// The health of a boss: projectiles and flying blocks wear it down by their speed, a health bar shows it,
// and when it is spent the boss bursts into its death effect and pays its points. The phase movers on the
// same object read currentHealth every frame.
class BossHealth final : public Behaviour {
  public:
    static constexpr float kDamagePerSpeed = 10.f;
    static constexpr float kHurtLookBelow = 450.f;
    static constexpr int kPoints = 2000;

    Template ScoreTextPrefab;
    int maxHealth = 200;
    float currentHealth = 200.f;
    Ref<Animator> animator;
    Ref<Slider> healthBar;
    Template particlePrefab;
    Ref<AudioSource> pigAudioSource;
    AudioClip idleClip;
    AudioClip FallClip;
    Ref<Rigidbody2D> rb;
    float fallingThreshold = -0.1f;

    void TakeDamage(float damage);
    bool isDead() const { return dead_; }

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

  private:
    void PlayIdleSound();
    void PlayFallingSound();
    void StopFallingSound();

    bool dead_ = false;
};

// Sets the health bar's range and value, if there is a bar.
void ShowBossHealth(Slider* bar, int maxHealth, float health, bool setRange);

// The hit both boss healths take: the health sinks, the bar follows, the hurt look starts below
// `hurtBelow`, and once the health is spent (only once: `dead` guards it) the death effect plays, the boss
// goes, and its points and pop-up come where it died.
struct BossWound {
    float& health;
    bool& dead;
    Slider* bar;
    Animator* animator;
    float hurtBelow;
    const Template& particlePrefab;
    const Template& scorePopup;
};
void WoundBoss(Behaviour& boss, const BossWound& wound, float damage);

}  // namespace vs
