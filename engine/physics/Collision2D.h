#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/physics/ContactPoint2D.h"

namespace vs {

class Collider2D;
class GameObject;
class Rigidbody2D;

// What a behaviour learns about a contact in OnCollisionEnter2D / OnCollisionExit2D. The pointers are valid
// for the duration of the call only; keep a Ref if you need one later. The relative velocity was taken when
// the event was raised: for an enter, in the step in which the contact began and before that step resolved
// it. The bodies themselves already hold their post-step velocities; `impactVelocity` keeps the other body's
// velocity from before the hit was resolved, which is what damage by impact speed must read.
struct Collision2D {
    GameObject* gameObject = nullptr;       // the other collider's object
    Collider2D* collider = nullptr;         // the other collider
    Collider2D* otherCollider = nullptr;    // this side's own collider
    Rigidbody2D* rigidbody = nullptr;       // the other collider's body; null for static scenery
    Rigidbody2D* otherRigidbody = nullptr;  // this side's own body, or null
    Vector2 relativeVelocity;               // other body's velocity minus this side's
    Vector2 impactVelocity;                 // other body's own velocity when the event was raised
    int contactCount = 0;                   // 0 in exits
    std::array<ContactPoint2D, 2> contacts{};

    const ContactPoint2D& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace vs
