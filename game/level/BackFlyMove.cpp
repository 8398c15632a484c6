/*
 * Finds its two points by tag at the start, then walks between them with the step BackMovement
 * also uses.
 */
#include "game/level/BackFlyMove.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/level/BackMovement.h"

namespace vs {

void BackFlyMove::Start() {
    pointA = world().FindWithTag("PointA_egg");
    pointB = world().FindWithTag("PointB_egg");
}

void BackFlyMove::Update() {
    // The behaviour stays enabled, so the warning repeats each frame.
    if (!pointA || !pointB) {
        Log::Warning("Points A or B are not assigned!");
        return;
    }
    Vector3 target = (movingToB ? pointB : pointA)->transform()->position();
    movingToB = WalkStep(*transform(), target, speed, kArrivalDistance, movingToB);
}

}  // namespace vs
