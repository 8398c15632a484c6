/*
 * Moves a figure by a fixed distance per second and then tests for arrival, in a step shared with
 * BackFlyMove.
 */
#include "game/level/BackMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/level/BackShuttle.h"
#include "game/level/MoveTowards.h"

namespace vs {

bool WalkStep(Transform& figure, Vector3 target, float speed, float arrival, bool movingToB) {
    // Speed 2 over a 0.02 s frame asks for a step of 0.04 units.
    figure.SetPosition(MoveTowards(figure.position(), target, speed * Time::deltaTime()));
    return ShuttleArrive(figure, target, arrival, movingToB);
}

void BackMovement::Update() {
    if (!pointA || !pointB) {
        Log::Warning("BackMovement on '" + gameObject()->name + "' needs both points");
        // Switching itself off keeps the warning from repeating every frame.
        SetEnabled(false);
        return;
    }
    Vector3 target = (movingToB ? pointB : pointA)->transform()->position();
    movingToB = WalkStep(*transform(), target, speed, kArrivalDistance, movingToB);
}

}  // namespace vs
