/*
 * Sends a body that enters one portal out of its partner at the same speed but in the partner's
 * exit direction. The enter handler records the object in the partner's set before moving it, so
 * the partner's own enter handler returns early. The partner's exit handler clears the record once
 * the object has left.
 */
#include "game/level/PortalRight.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/sling/Bird.h"

namespace vs {

void PortalRight::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    GameObject* object = other->gameObject();
    if (portalObjects.Contains(object)) return;
    if (!destination) {
        Log::Error("PortalRight '" + gameObject()->name + "' has no destination");
        return;
    }
    if (teleportSound) teleportSound->Play();
    auto* partner = destination->GetComponent<PortalRight>();
    if (partner) partner->portalObjects.Add(object);
    Bird* bird = object->GetComponent<Bird>();
    if (bird) bird->DisableTrail();
    Transform* exit = destination->transform();
    object->transform()->SetPosition(exit->position());
    if (!partner) {
        // Without an exit direction to send it along, the object keeps its velocity and its trail stays off.
        Log::Warning("PortalRight '" + gameObject()->name + "': destination '" + destination->name +
                     "' has no PortalRight");
        return;
    }
    if (auto* rb = object->GetComponent<Rigidbody2D>()) {
        float speed = rb->velocity().magnitude();
        // Only the direction changes: a velocity of (3, 4) has speed 5, so an exitDirection of
        // (-1, 0) gives (-5, 0) before the rotation. An exitDirection that is not of unit length
        // scales the speed.
        rb->SetVelocity(Rotate(partner->exitDirection * speed, exit->rotation()));
    }
    if (bird) StartRoutine(ShowTrailAgain(bird));
}

void PortalRight::OnTriggerExit2D(Collider2D* other) {
    if (other) portalObjects.Remove(other->gameObject());
}

Routine PortalRight::ShowTrailAgain(Ref<Bird> bird) {
    co_await WaitForSeconds(kTrailHiddenSeconds);
    // The bird can be destroyed during the wait, so the reference is tested again.
    if (bird) bird->EnableTrail();
}

}  // namespace vs
