#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/match/GameTypes.h"

namespace vs {

// Holds the projectile it is handed, lets the player grab it and pull it back within MaxPullDistance while
// the bands stretch and the dots and line preview the flight, and launches it on release.
class SlingShot final : public Behaviour {
public:
    static constexpr float MaxPullDistance = 1.5f;
    static constexpr int TrajectorySegmentCount = 20;

    SlingshotState slingshotState = SlingshotState::Idle;
    Ref<Transform> LeftSlingshotOrigin;
    Ref<Transform> RightSlingshotOrigin;
    Ref<LineRenderer> SlingshotLineRenderer1;
    Ref<LineRenderer> SlingshotLineRenderer2;
    Ref<LineRenderer> TrajectoryLineRenderer;
    Ref<GameObject> BirdToThrow;
    Ref<Transform> BirdWaitPosition;
    float ThrowSpeed = 0.f;
    float gravity = -9.81f;
    float trajectoryTimeMultiplier = 2.f;
    // The game time of the last release (a moment, despite the name).
    float TimeSinceThrown = 0.f;
    Ref<ParticleSystem> birdTrailEffect;
    // Raised once per launch with this slingshot as sender.
    Event<SlingShot*> BirdThrown;
    AudioClip slingPullSound;
    AudioClip slingReleaseSound;
    Ref<AudioSource> backgroundMusic;
    bool vibrationEnabled = true;
    Template trajectoryDotPrefab;
    int dotCount = 15;
    float dotMinScale = 0.2f;
    float dotMaxScale = 0.1f;
    float dotSpacing = 0.08f;

    void Start() override;
    void Update() override;

    void CustomVibrate();
    void SetVibrationEnabled(bool enabled);

    Vector3 middle() const { return SlingshotMiddleVector; }
    const std::vector<Ref<GameObject>>& dots() const { return trajectoryDots; }

private:
    void HandleIdleState();
    void HandleUserPullingState();
    void HandleBirdFlyingState();
    void InitializeBird();
    void ApplyUpgrades(GameObject* bird);
    void ThrowBird(float distance);
    void DisplaySlingshotLineRenderers();
    void DisplayTrajectoryLineRenderer(float distance);
    void SetTrajectoryLineRenderersActive(bool active);
    void WarnNoVegetable(GameObject* bird);
    void SetSlingshotLineRenderersActive(bool active);
    void TriggerPigScaredAnimation();
    void TriggerPigIdleAnimation();
    Vector3 PointerWorldPoint() const;

    Vector3 SlingshotMiddleVector{};
    Ref<AudioSource> audioSource;
    std::vector<Ref<GameObject>> trajectoryDots;
    bool releaseSoundPlayed_ = false;
    Ref<GameObject> noVegetableWarned_;
};

}  // namespace vs
