/*
 * Turns a contact's impact speed into damage, leaving `damage` untouched when the other side has
 * no body.
 */
#include "game/level/ContactDamage.h"

#include "engine/physics/Rigidbody2D.h"

namespace vs {

bool ContactDamage::FromOtherBody(const Collision2D& collision, float factor, float& damage) {
    if (!collision.rigidbody) return false;
    damage = collision.impactVelocity.magnitude() * factor;
    return true;
}

}  // namespace vs
