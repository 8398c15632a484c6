#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/content/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vs {

class Animator;
class AudioSource;
class Slider;

// A tougher boss health that no phase mover reads: anything tagged "Bird" or "Brick" that moves into it
// hurts it by its speed, projectiles at rest included; no falling sound.
class BossBromHealth final : public Behaviour {
  public:
    static constexpr float kDamagePerSpeed = 10.f;
    static constexpr float kHurtLookBelow = 250.f;

    Template ScoreTextPrefab;
    int maxHealth = 500;
    float currentHealth = 500.f;
    Ref<Animator> animator;
    Ref<Slider> healthBar;
    Template particlePrefab;
    Ref<AudioSource> pigAudioSource;
    AudioClip idleClip;

    void TakeDamage(float damage);
    bool isDead() const { return dead_; }

    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

  private:
    bool dead_ = false;
};

}  // namespace vs
