/*
 * Runs the slingshot as three states that Update dispatches once a frame: the waiting projectile
 * is pinned in place until a press lands on it, it then follows the pointer while the pull sound
 * and flight preview run, and letting go of the button launches it. SlingshotMiddleVector, worked
 * out in Start, is the shared reference for pull distance, launch velocity and preview, so Start
 * has to come first. Nothing in these methods leaves BirdFlying; the next shot needs
 * slingshotState set back to Idle through the public field, after which InitializeBird re-arms the
 * bands and sounds.
 */
#include "game/sling/SlingShot.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/save/SaveStore.h"
#include "game/level/LevelManager.h"
#include "game/level/Pig.h"
#include "game/sling/Bird.h"
#include "game/sling/BombTomato.h"

namespace vs {

void SlingShot::Start() {
    for (LineRenderer* line : {SlingshotLineRenderer1.get(), SlingshotLineRenderer2.get(), TrajectoryLineRenderer.get()}) {
        if (line) line->sortingLayerName = "Foreground";
    }
    audioSource = GetComponent<AudioSource>();
    if (!audioSource) audioSource = gameObject()->AddComponent<AudioSource>();
    slingshotState = SlingshotState::Idle;
    Vector3 left = LeftSlingshotOrigin ? LeftSlingshotOrigin->position() : transform()->position();
    Vector3 right = RightSlingshotOrigin ? RightSlingshotOrigin->position() : transform()->position();
    for (auto [line, origin] : {std::pair{SlingshotLineRenderer1.get(), left}, std::pair{SlingshotLineRenderer2.get(), right}}) {
        if (!line) continue;
        if (line->positionCount() < 2) line->SetPositionCount(2);
        line->SetPosition(0, origin);
    }
    // The midpoint of the two posts: (-1, 2) and (1, 2) give (0, 2). Its z is zeroed like that of
    // the pointer, so pull distances are measured in the plane alone.
    SlingshotMiddleVector = {(left.x + right.x) * 0.5f, (left.y + right.y) * 0.5f, 0.f};
    // Until a projectile arrives the bands hang slack at the middle.
    for (LineRenderer* line : {SlingshotLineRenderer1.get(), SlingshotLineRenderer2.get()}) {
        if (line) line->SetPosition(1, SlingshotMiddleVector);
    }
    // The dots are made once and reused for every preview. A missing template or a failed creation
    // leaves fewer than dotCount of them, which the preview loop allows for by also checking the
    // vector's size.
    for (int i = 0; i < dotCount && trajectoryDotPrefab; ++i) {
        GameObject* dot = world().Instantiate(trajectoryDotPrefab, transform()->position(), 0.f);
        if (!dot) break;
        dot->transform()->SetLocalScale({dotMinScale, dotMinScale, dotMinScale});
        dot->SetActive(false);
        trajectoryDots.push_back(dot);
    }
}

void SlingShot::Update() {
    switch (slingshotState) {
        case SlingshotState::Idle: HandleIdleState(); break;
        case SlingshotState::UserPulling: HandleUserPullingState(); break;
        case SlingshotState::BirdFlying: HandleBirdFlyingState(); break;
    }
}

Vector3 SlingShot::PointerWorldPoint() const {
    Camera* cam = Camera::main();
    if (!cam) return {};
    Vector3 p = cam->ScreenToWorldPoint(Input::mousePosition());
    return {p.x, p.y, 0.f};
}

void SlingShot::HandleIdleState() {
    // Repeated on every idle frame, so a newly assigned projectile is picked up without a call. It
    // comes before the bands are drawn because they end at the position it sets.
    InitializeBird();
    DisplaySlingshotLineRenderers();
    if (!Input::GetMouseButtonDown(0) || !BirdToThrow) return;
    Vector3 p = PointerWorldPoint();
    // The collider is compared by identity, and the null test matters: with no hit and no circle
    // on the projectile both sides would be null, and a click on empty space would start a pull.
    Collider2D* hit = Physics2D::OverlapPoint({p.x, p.y});
    // The grab area is the projectile's own (large, while waiting) circle; anything else in front of it wins.
    if (hit && hit == BirdToThrow->GetComponent<CircleCollider2D>()) {
        slingshotState = SlingshotState::UserPulling;
        TriggerPigScaredAnimation();
    }
}

// After a flight this shows the bands hidden at launch; after a cancelled pull it silences the
// pull loop. Clearing releaseSoundPlayed_ gives the next flight its release sound. Without a
// projectile none of this happens.
void SlingShot::InitializeBird() {
    if (!BirdToThrow) return;
    ApplyUpgrades(BirdToThrow.get());
    if (BirdWaitPosition) BirdToThrow->transform()->SetPosition(BirdWaitPosition->position());
    slingshotState = SlingshotState::Idle;
    SetSlingshotLineRenderersActive(true);
    if (birdTrailEffect) birdTrailEffect->Stop();
    if (audioSource && audioSource->isPlaying()) audioSource->Stop();
    releaseSoundPlayed_ = false;
}

void SlingShot::ApplyUpgrades(GameObject* bird) {
    // The vegetables' own upgrade behaviours (cucumber, potato, tomato, cherry tomato, pepper, pomegranate)
    // are looked up here, in that order, once they exist; until then every vegetable is a plain one.
    WarnNoVegetable(bird);
}

// Once per waiting vegetable: the idle state applies upgrades every frame, and one line a frame drowns the log.
void SlingShot::WarnNoVegetable(GameObject* bird) {
    if (noVegetableWarned_.get() == bird) return;
    noVegetableWarned_ = bird;
    Log::Warning("BirdToThrow nesnesinde geçerli bir sebze bileşeni yok!");
}

void SlingShot::HandleUserPullingState() {
    DisplaySlingshotLineRenderers();
    // The isPlaying test lets the loop start once and run on; without it the clip would restart
    // every frame.
    if (audioSource && !audioSource->isPlaying() && slingPullSound) {
        audioSource->clip = slingPullSound;
        audioSource->loop = true;
        audioSource->Play();
    }
    Vector3 m = SlingshotMiddleVector;
    if (Input::GetMouseButton(0)) {
        Vector3 l = PointerWorldPoint();
        Vector2 d{l.x - m.x, l.y - m.y};
        // Beyond the limit the direction is kept and the length cut to MaxPullDistance: with the
        // middle at (0, 0) and the pointer at (-3, -4), d is 5 long and the projectile sits at
        // (-0.9, -1.2).
        Vector3 pos = d.magnitude() > MaxPullDistance ? m + Vector3(d.normalized() * MaxPullDistance) : l;
        pos.z = 0.f;
        if (BirdToThrow) BirdToThrow->transform()->SetPosition(pos);
        float distance = BirdToThrow ? Vector3::Distance(m, BirdToThrow->transform()->position()) : 0.f;
        DisplayTrajectoryLineRenderer(distance);
        if (birdTrailEffect) birdTrailEffect->Play();
        return;
    }
    // Set before ThrowBird, so subscribers to BirdThrown already see a slingshot in flight.
    slingshotState = SlingshotState::BirdFlying;
    TriggerPigIdleAnimation();
    SetTrajectoryLineRenderersActive(false);
    TimeSinceThrown = Time::time();
    float distance = BirdToThrow ? Vector3::Distance(m, BirdToThrow->transform()->position()) : 0.f;
    if (distance > 0.01f) {
        SetSlingshotLineRenderersActive(false);
        ThrowBird(distance);
        return;
    }
    // A click without a pull is a cancelled pull: the same vegetable waits again. Left in BirdFlying, the
    // match would end a shot that never was and bring the next vegetable onto this one, locking the level.
    slingshotState = SlingshotState::Idle;
    InitializeBird();
}

void SlingShot::ThrowBird(float distance) {
    if (LevelManager::Instance) {
        LevelManager::Instance->RegisterBirdUsed();
    } else {
        Log::Error("LevelManager instance not found!");
    }
    GameObject* bird = BirdToThrow.get();
    if (!bird) return;
    Vector3 p = bird->transform()->position();
    if (auto* b = bird->GetComponent<Bird>()) {
        b->OnThrow();
    } else if (auto* bomb = bird->GetComponent<BombTomato>()) {
        bomb->OnThrow();
    } else {
        Log::Warning("BirdToThrow nesnesinde ne Bird ne de BombTomato bileşeni var!");
    }
    Vector3 m = SlingshotMiddleVector;
    if (auto* rb = bird->GetComponent<Rigidbody2D>()) {
        // The vector to the middle is itself `distance` long, so speed grows with the square of
        // the pull: at ThrowSpeed 4 a pull of 1.5 launches at 9 and one of 0.75 at 2.25.
        // DisplayTrajectoryLineRenderer repeats this formula; change both together or the preview
        // misleads.
        rb->SetVelocity({(m.x - p.x) * ThrowSpeed * distance, (m.y - p.y) * ThrowSpeed * distance});
    }
    if (BirdThrown.HasSubscribers()) BirdThrown.Raise(this);
    if (birdTrailEffect) birdTrailEffect->Play();
}

void SlingShot::HandleBirdFlyingState() {
    if (backgroundMusic) backgroundMusic->volume = 0.4f;
    // The pull loop is cut and the release sound starts once per flight: replaying a one-shot every frame
    // would stack dozens of whooshes, and stopping the source every frame would cut the release short.
    if (releaseSoundPlayed_) return;
    releaseSoundPlayed_ = true;
    if (!audioSource) return;
    if (audioSource->isPlaying()) audioSource->Stop();
    if (slingReleaseSound) audioSource->PlayOneShot(slingReleaseSound);
}

void SlingShot::DisplaySlingshotLineRenderers() {
    if (!BirdToThrow) return;
    Vector3 p = BirdToThrow->transform()->position();
    if (SlingshotLineRenderer1) SlingshotLineRenderer1->SetPosition(1, p);
    if (SlingshotLineRenderer2) SlingshotLineRenderer2->SetPosition(1, p);
}

void SlingShot::DisplayTrajectoryLineRenderer(float distance) {
    SetTrajectoryLineRenderersActive(true);
    if (!BirdToThrow) return;
    Vector3 pos = BirdToThrow->transform()->position();
    Vector2 p{pos.x, pos.y};
    Vector2 v = Vector2{SlingshotMiddleVector.x - p.x, SlingshotMiddleVector.y - p.y} * ThrowSpeed * distance;
    // Half of gravity, so that `at` can use p + v·t + a·t². With -9.81 the drop after 0.5 s is
    // 4.905 × 0.25, about 1.23 units.
    Vector2 a{0.f, gravity * 0.5f};
    auto at = [&](float t) {
        Vector2 q = p + v * t + a * (t * t);
        return Vector3{q.x, q.y, 0.f};
    };
    // Dot i marks the flight at i × dotSpacing seconds; with the defaults the last of 15 is at
    // 1.12 s. The scale moves from dotMinScale towards dotMaxScale by i / dotCount and stops just
    // short: 0.2 at the first dot, about 0.107 at the last, so the dots shrink along the path.
    for (int i = 0; i < dotCount && i < static_cast<int>(trajectoryDots.size()); ++i) {
        GameObject* dot = trajectoryDots[static_cast<size_t>(i)].get();
        if (!dot) continue;
        dot->transform()->SetPosition(at(dotSpacing * static_cast<float>(i)));
        dot->SetActive(true);
        float c = Mathf::Clamp01(static_cast<float>(i) / static_cast<float>(dotCount));
        float s = dotMinScale + (dotMaxScale - dotMinScale) * c;
        dot->transform()->SetLocalScale({s, s, s});
    }
    if (!TrajectoryLineRenderer) return;
    TrajectoryLineRenderer->SetPositionCount(TrajectorySegmentCount);
    TrajectoryLineRenderer->SetPosition(0, at(0.f));
    // The line has its own time step, separate from the dots: at a fixed step of 0.02 s and a
    // multiplier of 2, its last point, k = 19, lies 0.76 s ahead.
    float step = Time::fixedDeltaTime() * trajectoryTimeMultiplier;
    for (int k = 1; k < TrajectorySegmentCount; ++k) TrajectoryLineRenderer->SetPosition(k, at(static_cast<float>(k) * step));
}

void SlingShot::SetTrajectoryLineRenderersActive(bool active) {
    if (TrajectoryLineRenderer) TrajectoryLineRenderer->SetEnabled(active);
    for (auto& dot : trajectoryDots) {
        if (dot) dot->SetActive(active);
    }
}

void SlingShot::SetSlingshotLineRenderersActive(bool active) {
    if (SlingshotLineRenderer1) SlingshotLineRenderer1->SetEnabled(active);
    if (SlingshotLineRenderer2) SlingshotLineRenderer2->SetEnabled(active);
}

void SlingShot::TriggerPigScaredAnimation() {
    for (Pig* pig : world().FindObjectsOfType<Pig>()) pig->PlayScaredAnimationAndSound();
}

void SlingShot::TriggerPigIdleAnimation() {
    for (Pig* pig : world().FindObjectsOfType<Pig>()) pig->PlayIdleAnimationAndSound();
}

void SlingShot::CustomVibrate() {
    if (vibrationEnabled) Device::Vibrate();
}

void SlingShot::SetVibrationEnabled(bool enabled) {
    vibrationEnabled = enabled;
    SaveStore::Instance().SetInt("VibrationEnabled", enabled ? 1 : 0);
}

}  // namespace vs
