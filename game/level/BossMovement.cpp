/*
 * Each frame takes one step towards the current point and turns round when the step returns true;
 * a missing point logs a warning and switches the behaviour off, so the warning does not repeat
 * every frame.
 */
#include "game/level/BossMovement.h"

#include "engine/core/Log.h"
#include "game/level/BossFlight.h"

namespace vs {

void BossMovement::Update() {
    const Ref<GameObject>& target = movingToB ? pointB : pointA;
    if (!target) {
        Log::Warning("BossMovement on '" + gameObject()->name + "' has no point " + (movingToB ? "B" : "A"));
        SetEnabled(false);
        return;
    }
    if (BossFlight::Step(*this, *target, speed)) movingToB = !movingToB;
}

}  // namespace vs
