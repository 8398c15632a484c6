/*
 * Runs a tomato that is held until thrown and can be burst by a tap in flight, plus two behaviours
 * for loose pieces. OnThrow moves the state to Thrown; from then on physics steps watch for rest
 * and tell the animator, while the bomb's frame update waits for the tap that swaps it for its
 * alternative object. The bomb's contacts with pigs and bricks become points in the ScoreManager.
 */
#include "game/sling/BombTomato.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/progress/ScoreManager.h"
#include "game/sling/Bird.h"

namespace vs {

void BombTomato::Start() {
    animator = GetComponent<Animator>();
    rb = GetComponent<Rigidbody2D>();
    HoldProjectile(*gameObject(), GetComponent<TrailRenderer>(), rb.get());
    state_ = BirdState::BeforeThrown;
}

// Undoes the hold set up in Start. Both flags are needed: FixedUpdate reads state_, Update reads
// hasBeenThrown.
void BombTomato::OnThrow() {
    if (auto* source = GetComponent<AudioSource>()) source->Play();
    if (auto* trail = GetComponent<TrailRenderer>()) trail->SetEnabled(true);
    ReleaseProjectile(*gameObject(), rb.get());
    state_ = BirdState::Thrown;
    hasBeenThrown = true;
    if (animator) animator->SetBool("isThrown", true);
}

void BombTomato::FixedUpdate() {
    // The squared speed is compared, so velocity (0.3, 0.4) counts as 0.25, not 0.5.
    if (state_ == BirdState::Thrown && rb && rb->velocity().sqrMagnitude() <= Constants::MinVelocity && animator) {
        animator->SetBool("isDead", true);
    }
}

// Taps are read once per frame rather than per physics step: a frame may hold zero steps (the tap would be
// lost) or several (one tap would burst it twice). While paused nothing bursts, as no step would run.
void BombTomato::Update() {
    if (!hasBeenThrown || replaced_ || Time::timeScale() <= 0.f) return;
    bool tap = Input::GetMouseButtonDown(0) || (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began);
    if (tap && !EventSystem::PressTakenByControl()) ChangeToAlternativePrefab();
}

void BombTomato::ChangeToAlternativePrefab() {
    // Set first, so that a later Update cannot spawn a second replacement.
    replaced_ = true;
    Vector3 position = transform()->position();
    Vector2 velocity = rb ? rb->velocity() : Vector2{};
    float angular = rb ? rb->angularVelocity() : 0.f;
    if (GameObject* alt = world().Instantiate(alternativePrefab, position, 0.f)) {
        if (auto* body = alt->GetComponent<Rigidbody2D>()) {
            body->SetVelocity(velocity);
            body->SetAngularVelocity(angular);
        }
    }
    // Runs even when Instantiate returned nothing, so a tap always uses up the tomato.
    world().Destroy(gameObject());
}

void BombTomato::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject || !ScoreManager::instance) return;
    if (collision.gameObject->CompareTag("Pig")) ScoreManager::instance->AddScore(100);
    else if (collision.gameObject->CompareTag("Brick")) ScoreManager::instance->AddScore(50);
}

void TomatoParca::Start() {
    animator = GetComponent<Animator>();
    rb = GetComponent<Rigidbody2D>();
    if (auto* trail = GetComponent<TrailRenderer>()) {
        trail->SetEnabled(false);
        trail->sortingLayerName = "Foreground";
    }
    // Dynamic from the start, so the piece moves without waiting for OnThrow; rest is reported
    // only after it.
    if (rb) rb->SetIsKinematic(false);
    state_ = BirdState::BeforeThrown;
}

void TomatoParca::FixedUpdate() {
    if (state_ == BirdState::Thrown && rb && rb->velocity().sqrMagnitude() <= Constants::MinVelocity && animator) {
        animator->SetBool("isDead", true);
    }
}

void TomatoParca::OnThrow() {
    if (auto* source = GetComponent<AudioSource>()) source->Play();
    if (auto* trail = GetComponent<TrailRenderer>()) trail->SetEnabled(true);
    if (rb) rb->SetIsKinematic(false);
    state_ = BirdState::Thrown;
    if (animator) animator->SetBool("isThrown", true);
}

void ParcaTomato::Start() { rb = GetComponent<Rigidbody2D>(); }

void ParcaTomato::Update() { ApplyFallSpeed(); }

// Adds only the part of the pull beyond normal gravity, and only while falling. With gravity -10,
// multiplier 2 and a 0.02 s frame, v.y drops by a further 0.2.
void ParcaTomato::ApplyFallSpeed() {
    if (!rb) return;
    Vector2 v = rb->velocity();
    if (v.y >= 0.f) return;
    v.y += Physics2D::gravity().y * (fallSpeedMultiplier - 1.f) * Time::deltaTime();
    rb->SetVelocity(v);
}

void ParcaTomato::OnThrow() { Log::Info("Bird is thrown!"); }

}  // namespace vs
