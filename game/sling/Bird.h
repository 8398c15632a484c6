#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/TrailRenderer.h"
#include "game/match/GameTypes.h"

namespace vs {

class TouchController;

// The ordinary projectile: held on the slingshot until thrown, then free; dies (once) when it first comes
// to rest, and scores for the pigs it touches while alive.
class Bird final : public Behaviour {
public:
    AudioClip throwSound;
    AudioClip deathSound;
    Ref<TouchController> touchController;
    bool IsLaunched = false;
    bool IsAbilityUsed = false;

    bool isDead() const { return isDead_; }
    BirdState State() const { return state_; }

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    void OnThrow();
    void DisableTrail();
    void EnableTrail();

private:
    void PlaySound(const AudioClip& clip);

    Ref<TrailRenderer> trailRenderer;
    Ref<Animator> animator;
    Ref<Rigidbody2D> rb;
    Ref<AudioSource> audioSource;
    bool isDead_ = false;
    BirdState state_ = BirdState::BeforeThrown;
};

// Sets up a projectile body as held: trail off on "Foreground", kinematic, the big grab radius.
void HoldProjectile(GameObject& object, TrailRenderer* trail, Rigidbody2D* rb);
// Frees a held projectile body for flight: dynamic with the normal radius.
void ReleaseProjectile(GameObject& object, Rigidbody2D* rb);

}  // namespace vs
