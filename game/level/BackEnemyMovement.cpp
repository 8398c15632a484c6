/*
 * Eases a figure towards one of two points and lets ShuttleArrive pick the next heading.
 */
#include "game/level/BackEnemyMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/level/BackShuttle.h"

namespace vs {

void BackEnemyMovement::Update() {
    if (!pointA || !pointB) {
        Log::Warning("BackEnemyMovement on '" + gameObject()->name + "' needs both points");
        SetEnabled(false);
        return;
    }
    Transform* t = transform();
    Vector3 target = (movingToB ? pointB : pointA)->transform()->position();
    // Speed 2 over a 0.02 s frame covers 4% of the remaining distance; the clamp stops a long
    // frame overshooting.
    float factor = Mathf::Clamp01(speed * Time::deltaTime());
    t->SetPosition(Vector3::Lerp(t->position(), target, factor));
    movingToB = ShuttleArrive(*t, target, kArrivalDistance, movingToB);
}

}  // namespace vs
