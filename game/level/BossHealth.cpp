/*
 * Holds the health that the phase movers read, and the wounding and bar code that BossBromHealth
 * shares. A collision ends the falling sound, is filtered by tag and by whether the bird is dead,
 * and reaches WoundBoss as damage. The idle and falling clips take turns on one audio source, so
 * the order of the sound calls matters.
 */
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

void ShowBossHealth(Slider* bar, int maxHealth, float health, bool setRange) {
    if (!bar) return;
    // The range goes first, so the value is shown against the new maximum.
    if (setRange) bar->SetMaxValue(static_cast<float>(maxHealth));
    bar->SetValue(health);
}

void WoundBoss(Behaviour& boss, const BossWound& wound, float damage) {
    // Two contacts in the frame of the killing blow must not pay twice.
    if (wound.dead) return;
    wound.health -= damage;
    if (wound.bar) wound.bar->SetValue(wound.health);
    // The killing blow skips this trigger, since health must still be above 0.
    if (wound.health > 0.f && wound.health < wound.hurtBelow && wound.animator) {
        wound.animator->SetTrigger("damage_anim");
    }
    if (wound.health > 0.f) return;
    wound.dead = true;
    // Taken once before Destroy, for both the effect and the pop-up.
    Vector3 where = boss.transform()->position();
    PlayOneShotEffect(boss.world(), wound.particlePrefab, where);
    boss.world().Destroy(boss.gameObject());
    LevelScore::Add(BossHealth::kPoints);
    LevelScore::Popup(boss.world(), wound.scorePopup, where);
}

void BossHealth::Start() {
    currentHealth = static_cast<float>(maxHealth);
    animator = GetComponent<Animator>();
    ShowBossHealth(healthBar.get(), maxHealth, currentHealth, true);
    pigAudioSource = GetComponent<AudioSource>();
    PlayIdleSound();
    rb = GetComponent<Rigidbody2D>();
    // If the idle clip has just started, the source is busy and this call does nothing.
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
    // Comes before the tag test, so landing on anything ends the falling sound.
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
    WoundBoss(*this, {currentHealth, dead_, healthBar.get(), animator.get(), kHurtLookBelow, particlePrefab,
                      ScoreTextPrefab},
              damage);
}

void BossHealth::PlayIdleSound() {
    if (!pigAudioSource || !idleClip) return;
    pigAudioSource->loop = false;
    pigAudioSource->clip = idleClip;
    pigAudioSource->Play();
}

void BossHealth::PlayFallingSound() {
    // Update calls this on every falling frame; the isPlaying test keeps the clip from restarting
    // each time.
    if (!pigAudioSource || !FallClip || pigAudioSource->isPlaying()) return;
    pigAudioSource->loop = false;
    pigAudioSource->clip = FallClip;
    pigAudioSource->Play();
}

void BossHealth::StopFallingSound() {
    // Comparing the clip leaves a running idle sound alone.
    if (pigAudioSource && FallClip && pigAudioSource->clip == FallClip) pigAudioSource->Stop();
}

}  // namespace vs
