/*
 * Looks up the body at Start and, when something tagged Bird hits, pushes it at the first contact
 * point; multiplying by mass makes the change in linear velocity equal the relative velocity,
 * whatever the mass.
 */
#include "game/level/SwingOnCollision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace vs {

void SwingOnCollision::Start() { rb = GetComponent<Rigidbody2D>(); }

void SwingOnCollision::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Bird")) return;
    if (!rb || collision.contactCount < 1) return;
    rb->AddForceAtPosition(collision.relativeVelocity * rb->mass(), collision.GetContact(0).point,
                           ForceMode2D::Impulse);
}

}  // namespace vs
