/*
 * Keeps a boss's health, fills its bar and idle sound at the start, and turns collisions into
 * damage. The wounding itself is shared with BossHealth through WoundBoss.
 */
#include "game/level/BossBromHealth.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Animator.h"
#include "engine/ui/Slider.h"
#include "game/level/BossHealth.h"
#include "game/level/ContactDamage.h"

namespace vs {

void BossBromHealth::Start() {
    // maxHealth decides the starting health; a value set in currentHealth beforehand is
    // overwritten.
    currentHealth = static_cast<float>(maxHealth);
    animator = GetComponent<Animator>();
    ShowBossHealth(healthBar.get(), maxHealth, currentHealth, true);
    pigAudioSource = GetComponent<AudioSource>();
    if (pigAudioSource && idleClip) {
        pigAudioSource->loop = false;
        pigAudioSource->clip = idleClip;
        pigAudioSource->Play();
    }
}

void BossBromHealth::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (!other || !(other->CompareTag("Bird") || other->CompareTag("Brick"))) return;
    float damage = 0.f;
    // Damage is applied only when FromOtherBody returns true.
    if (ContactDamage::FromOtherBody(collision, kDamagePerSpeed, damage)) TakeDamage(damage);
}

void BossBromHealth::TakeDamage(float damage) {
    // A hit of 60 on 300 leaves 240, under the 250 limit, so it triggers "damage_anim".
    WoundBoss(*this, {currentHealth, dead_, healthBar.get(), animator.get(), kHurtLookBelow, particlePrefab,
                      ScoreTextPrefab},
              damage);
}

}  // namespace vs
