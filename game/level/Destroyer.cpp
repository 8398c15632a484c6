/*
 * Removes objects tagged Bird, Pig or Brick when they enter the trigger; the tag is read from the
 * collider's own object, and other tags are ignored.
 */
#include "game/level/Destroyer.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"

namespace vs {

void Destroyer::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    GameObject* entering = other->gameObject();
    if (entering->CompareTag("Bird") || entering->CompareTag("Pig") || entering->CompareTag("Brick")) {
        world().Destroy(entering);
    }
}

}  // namespace vs
