/*
 * Tests by distance whether a shuttling figure has arrived, and hands back the flag its caller
 * keeps for the next frame.
 */
#include "game/level/BackShuttle.h"

#include "engine/core/Transform.h"

namespace vs {

bool ShuttleArrive(Transform& figure, Vector3 target, float arrival, bool movingToB) {
    if (Vector3::Distance(figure.position(), target) >= arrival) return movingToB;
    Vector3 scale = figure.localScale();
    scale.x = -scale.x;
    figure.SetLocalScale(scale);
    return !movingToB;
}

}  // namespace vs
