#include "game/level/BossHealth.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/ui/Slider.h"
#include "game/level/ContactDamage.h"
#include "game/level/LevelScore.h"
#include "game/level/OneShotEffect.h"
#include "game/sling/Bird.h"

namespace vs {

void BossDeathSteps(Behaviour& boss, const Template& particlePrefab) {
    PlayOneShotEffect(boss.world(), particlePrefab, boss.transform()->position());
    boss.world().Destroy(boss.gameObject());
}

void ShowBossHealth(Slider* bar, int maxHealth, float health, bool setRange) {
    if (!bar) return;
    if (setRange) bar->SetMaxValue(static_cast<float>(maxHealth));
    bar->SetValue(health);
}

void BossHealth::Start() {
    currentHealth = static_cast<float>(maxHealth);
    animator = GetComponent<Animator>();
    ShowBossHealth(healthBar.get(), maxHealth, currentHealth, true);
    pigAudioSource = GetComponent<AudioSource>();
    PlayIdleSound();
    rb = GetComponent<Rigidbody2D>();
    PlayFallingSound();
}

void BossHealth::Update() {
    if (!rb) return;
    if (rb->velocity().y < fallingThreshold) {
        PlayFallingSound();
    } else {
        StopFallingSound();
    }
}

void BossHealth::OnCollisionEnter2D(const Collision2D& collision) {
    StopFallingSound();
    GameObject* other = collision.gameObject;
    if (!other || !(other->CompareTag("Bird") || other->CompareTag("Brick"))) return;
    PlayIdleSound();
    // A projectile that has come to rest and is merely pushed against the boss does no harm.
    if (const Bird* bird = other->GetComponent<Bird>(); bird && bird->isDead()) return;
    float damage = 0.f;
    if (ContactDamage::FromOtherBody(collision, kDamagePerSpeed, damage)) TakeDamage(damage);
}

void BossHealth::TakeDamage(float damage) {
    // Two contacts in the frame of the killing blow must not pay twice.
    if (dead_) return;
    currentHealth -= damage;
    ShowBossHealth(healthBar.get(), maxHealth, currentHealth, false);
    if (currentHealth > 0.f && currentHealth < kHurtLookBelow && animator) animator->SetTrigger("damage_anim");
    if (currentHealth > 0.f) return;
    dead_ = true;
    Vector3 where = transform()->position();
    BossDeathSteps(*this, particlePrefab);
    LevelScore::Add(kPoints);
    LevelScore::Popup(world(), ScoreTextPrefab, where);
}

void BossHealth::PlayIdleSound() {
    if (!pigAudioSource || !idleClip) return;
    pigAudioSource->loop = false;
    pigAudioSource->clip = idleClip;
    pigAudioSource->Play();
}

void BossHealth::PlayFallingSound() {
    if (!pigAudioSource || !FallClip || pigAudioSource->isPlaying()) return;
    pigAudioSource->loop = false;
    pigAudioSource->clip = FallClip;
    pigAudioSource->Play();
}

void BossHealth::StopFallingSound() {
    if (pigAudioSource && FallClip && pigAudioSource->clip == FallClip) pigAudioSource->Stop();
}

}  // namespace vs
