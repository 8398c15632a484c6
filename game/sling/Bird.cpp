/*
 * Carries a projectile from held to thrown to dead. Start holds the body, OnThrow frees it and
 * moves state_ on, and FixedUpdate then watches for the first near stop, which sets isDead_ and
 * ends both further checks and scoring. The two free functions that hold and release a body take
 * its object as an argument, and BombTomato uses them too.
 */
#include "game/sling/Bird.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/match/GameManager.h"
#include "game/progress/ScoreManager.h"
#include "game/sling/TouchController.h"

namespace vs {

void HoldProjectile(GameObject& object, TrailRenderer* trail, Rigidbody2D* rb) {
    if (trail) {
        trail->SetEnabled(false);
        trail->sortingLayerName = "Foreground";
    }
    // Kinematic keeps gravity and forces from moving the body while it is held.
    if (rb) rb->SetIsKinematic(true);
    if (auto* circle = object.GetComponent<CircleCollider2D>()) circle->SetRadius(Constants::BirdColliderRadiusBig);
}

void ReleaseProjectile(GameObject& object, Rigidbody2D* rb) {
    if (rb) rb->SetIsKinematic(false);
    if (auto* circle = object.GetComponent<CircleCollider2D>()) circle->SetRadius(Constants::BirdColliderRadiusNormal);
}

void Bird::Start() {
    animator = GetComponent<Animator>();
    rb = GetComponent<Rigidbody2D>();
    audioSource = GetComponent<AudioSource>();
    trailRenderer = GetComponent<TrailRenderer>();
    HoldProjectile(*gameObject(), trailRenderer.get(), rb.get());
    state_ = BirdState::BeforeThrown;
}

void Bird::OnThrow() {
    GameManager::CurrentGameState = GameState::Playing;
    PlaySound(throwSound);
    if (trailRenderer) trailRenderer->SetEnabled(true);
    ReleaseProjectile(*gameObject(), rb.get());
    state_ = BirdState::Thrown;
    if (animator) animator->SetBool("isThrown", true);
    if (!touchController) {
        Log::Error("TouchController referansı atanmamış!");
        return;
    }
    touchController->OnBirdLaunched(gameObject());
    IsLaunched = true;
}

void Bird::FixedUpdate() {
    // A held bird is at rest as well, so the Thrown test keeps it from dying on the slingshot.
    if (state_ != BirdState::Thrown || isDead_ || !rb) return;
    // The speed is compared squared: a MinVelocity of 0.04, for example, would mean a speed of
    // 0.2.
    if (rb->velocity().sqrMagnitude() > Constants::MinVelocity) return;
    isDead_ = true;
    if (animator) animator->SetBool("isDead", true);
    PlaySound(deathSound);
    if (touchController) touchController->OnBirdDead();
}

void Bird::OnCollisionEnter2D(const Collision2D& collision) {
    if (isDead_ || !collision.gameObject) return;
    // Stays -1 for other tags, which skip ScoreManager; a brick still reports 0 points to it.
    int points = -1;
    if (collision.gameObject->CompareTag("Pig")) points = 100;
    else if (collision.gameObject->CompareTag("Brick")) points = 0;
    if (points < 0) return;
    if (ScoreManager::instance) ScoreManager::instance->AddScore(points);
}

void Bird::DisableTrail() {
    if (trailRenderer) trailRenderer->SetEnabled(false);
}

void Bird::EnableTrail() {
    if (trailRenderer) trailRenderer->SetEnabled(true);
}

void Bird::PlaySound(const AudioClip& clip) {
    if (clip && audioSource) audioSource->PlayOneShot(clip);
}

}  // namespace vs
