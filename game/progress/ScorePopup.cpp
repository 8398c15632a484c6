/*
 * Nudges a score text at its start, then lifts and fades it frame by frame until the removal
 * booked in Start.
 */
#include "game/progress/ScorePopup.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/progress/PopScore.h"

namespace vs {

void ScorePopup::Start() {
    label = GetComponentInChildren<Text>();
    world().Destroy(gameObject(), fadeDuration);
    Transform* t = transform();
    t->SetLocalPosition(t->localPosition() + ScorePopupDisplacement(Offset, RandomizeInstensity));
}

void ScorePopup::Update() {
    float dt = Time::deltaTime();
    Transform* t = transform();
    Vector2 up = Rotate({0.f, moveSpeed * dt}, t->rotation());
    t->SetPosition(t->position() + Vector3(up));
    if (label) {
        // Takes a share of the remaining alpha, so the fade slows: with dt 0.1 and fadeDuration 1,
        // alpha goes 1, 0.9, 0.81.
        float q = fadeDuration > 0.f ? Mathf::Clamp01(dt / fadeDuration) : 1.f;
        label->color.a += (0.f - label->color.a) * q;
    }
}

}  // namespace vs
