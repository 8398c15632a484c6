#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/content/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vs {

class AudioSource;

// A pickup star. Hidden at first; at random intervals it tries to show up somewhere in its spawn area,
// which succeeds once the level's score is above 1000. A projectile flying through a showing star collects
// it: score, pop-up, sound, and the star hides until a later attempt. The star is never destroyed.
class StarController final : public Behaviour {
  public:
    static constexpr int kScoreNeeded = 1000;  // the score must be above this

    Template collectEffect;
    Template popScoreTextPrefab;
    AudioClip appearSound;
    AudioClip collectSound;
    int scoreValue = 200;
    float minSpawnTime = 5.f;
    float maxSpawnTime = 10.f;
    // Where the star may show up (x and y uniform between the corners, z = 0).
    Vector2 spawnAreaMin{0.f, 3.f};
    Vector2 spawnAreaMax{18.f, 10.f};
    Ref<AudioSource> audioSource;

    bool isShowing() const { return showing_; }

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    // One appearance attempt (scheduled by the star itself).
    void TrySpawn();

  private:
    void ScheduleAttempt();
    Routine AttemptAfter(float seconds);
    void SetShown(bool shown);
    void ShowScorePopup();

    bool showing_ = false;
};

}  // namespace vs
