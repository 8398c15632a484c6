/*
 * Drives a pickup star through a loop of waiting, trying to appear, being collected and waiting
 * again. Every refused attempt and every pickup schedules the next attempt, and that is what keeps
 * the loop alive. The flag showing_ gates both ends: no attempt succeeds while the star is shown,
 * and no pickup counts while it is hidden.
 */
#include "game/level/StarController.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/FadeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/level/LevelScore.h"
#include "game/level/OneShotEffect.h"
#include "game/progress/ScoreManager.h"

namespace vs {

void StarController::Awake() {
    audioSource = GetComponent<AudioSource>();
    if (!audioSource) audioSource = gameObject()->AddComponent<AudioSource>();
}

void StarController::Start() {
    SetShown(false);
    ScheduleAttempt();
}

void StarController::ScheduleAttempt() { StartRoutine(AttemptAfter(Random::RangeF(minSpawnTime, maxSpawnTime))); }

Routine StarController::AttemptAfter(float seconds) {
    co_await WaitForSeconds(seconds);
    TrySpawn();
}

void StarController::TrySpawn() {
    ScoreManager* keeper = ScoreManager::instance.get();
    // The comparison is strict: a score of 1000 is refused and 1001 passes. A refusal must
    // schedule again, or the star would stop trying.
    if (showing_ || !keeper || keeper->currentScore <= kScoreNeeded) {
        ScheduleAttempt();
        return;
    }
    // A successful attempt schedules nothing; the pickup does that.
    float x = Random::RangeF(spawnAreaMin.x, spawnAreaMax.x);
    float y = Random::RangeF(spawnAreaMin.y, spawnAreaMax.y);
    transform()->SetPosition({x, y, 0.f});
    SetShown(true);
    PlayOneShotEffect(world(), collectEffect, transform()->position());
    if (appearSound && audioSource) audioSource->PlayOneShot(appearSound);
}

void StarController::OnTriggerEnter2D(Collider2D* other) {
    if (!showing_ || !other || !other->gameObject()->CompareTag("Bird")) return;
    // The effect, the sound and the score come before hiding, and SetShown(false) then makes
    // further trigger calls return at the first test.
    Vector3 where = transform()->position();
    PlayOneShotEffect(world(), collectEffect, where);
    ShowScorePopup();
    if (collectSound) AudioSource::PlayClipAtPoint(collectSound, where);
    LevelScore::Add(scoreValue);
    SetShown(false);
    ScheduleAttempt();
}

// Hidden means not drawn and not touchable; the behaviour itself stays on so its attempts go on.
void StarController::SetShown(bool shown) {
    showing_ = shown;
    // Renderers are switched in the children too, colliders on this object only.
    for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true)) r->SetEnabled(shown);
    for (Collider2D* c : gameObject()->GetComponents<Collider2D>()) c->SetEnabled(shown);
}

void StarController::ShowScorePopup() {
    if (!popScoreTextPrefab) return;
    Vector3 star = transform()->position();
    GameObject* popup = world().Instantiate(popScoreTextPrefab, star, 0.f);
    if (!popup) return;
    Text* label = popup->GetComponentInChildren<Text>();
    if (label) label->text = "+" + std::to_string(scoreValue);
    // An upper limit for the pop-up's life. With a label, the fade below ends sooner, after 0.3 +
    // 0.5 = 0.8 seconds, and destroys it then; without one, this call removes it.
    world().Destroy(popup, 1.f);
    Transform* t = popup->transform();
    Camera* camera = Camera::main();
    if (GameObject* canvas = world().Find("Canvas")) t->SetParent(canvas->transform(), true);
    // The rise is ten world units above the star, seen through the same camera as the pop-up's start.
    float riseTo = star.y + 10.f;
    if (camera) {
        Vector3 screen = camera->WorldToScreenPoint(star);
        t->SetPosition({screen.x, screen.y, 0.f});
        riseTo = camera->WorldToScreenPoint({star.x, star.y + 10.f, star.z}).y;
    }
    t->SetLocalScale({0.f, 0.f, 0.f});
    Tweens::Scale(t, 1.2f, 0.3f).SetEase(Ease::OutBack);
    // The rise is timed for 10 seconds, but the pop-up is gone within one, so only the first part
    // of the movement is seen.
    Tweens::MoveY(t, riseTo, 10.f);
    if (label) {
        // The callback keeps a Ref rather than the raw pointer, because the pop-up may already be
        // gone when the fade completes.
        Ref<GameObject> ref = popup;
        DOFade(label, 0.f, 0.5f).SetDelay(0.3f).OnComplete([ref] {
            if (ref) ref->world().Destroy(ref.get());
        });
    }
}

}  // namespace vs
