#include "game/level/BossBromHealth.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Animator.h"
#include "engine/ui/Slider.h"
#include "game/level/BossHealth.h"
#include "game/level/ContactDamage.h"
#include "game/level/LevelScore.h"

namespace vs {

void BossBromHealth::Start() {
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
    if (ContactDamage::FromOtherBody(collision, kDamagePerSpeed, damage)) TakeDamage(damage);
}

void BossBromHealth::TakeDamage(float damage) {
    if (dead_) return;  // a second contact in the killing frame pays nothing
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

}  // namespace vs
