/*
 * Moves a score sprite in a straight line from its jittered spawn point to a fixed world target,
 * fades it over the last unit of distance and destroys it on arrival.
 */
#include "game/progress/PopScore.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace vs {

Vector3 ScorePopupDisplacement(Vector3 offset, Vector3 range) {
    Vector3 d = offset;
    d.x += Random::RangeF(-range.x, range.x);
    d.y += Random::RangeF(-range.y, range.y);
    return d;
}

// The path starts where the pop-up shows after its offset and jitter, so both are seen.
void PopScore::Start() {
    sprite = GetComponent<SpriteRenderer>();
    Transform* t = transform();
    t->SetLocalPosition(t->localPosition() + ScorePopupDisplacement(Offset, RandomizeInstensity));
    startPosition = t->position();
    targetPosition = {kTarget.x, kTarget.y, startPosition.z};
}

void PopScore::Update() {
    float dt = Time::deltaTime();
    // Linear in time: the default speed of 5 arrives after 0.2 s. The clamp below keeps a long
    // frame from overshooting the target.
    progress += moveSpeed * dt;
    float p = Mathf::Clamp01(progress);
    Vector3 position = startPosition + (targetPosition - startPosition) * p;
    transform()->SetPosition(position);
    if (sprite && Vector3::Distance(position, targetPosition) < 1.f) {
        // Removes a share of the remaining alpha per frame; a zero duration hides the sprite at
        // once instead of dividing by zero.
        float q = fadeDuration > 0.f ? Mathf::Clamp01(dt / fadeDuration) : 1.f;
        sprite->color.a += (0.f - sprite->color.a) * q;
    }
    if (progress >= 1.f) world().Destroy(gameObject());
}

}  // namespace vs
