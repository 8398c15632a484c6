/*
 * Moves an entering object to the destination, first listing it with the partner portal so that
 * its arrival there does not send it straight back. Leaving a portal's trigger takes the object
 * off that portal's list, and it can then travel again.
 */
#include "game/level/Portal.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

namespace vs {

void Portal::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    GameObject* object = other->gameObject();
    if (portalObjects.Contains(object)) return;
    if (!destination) {
        Log::Error("Portal '" + gameObject()->name + "' has no destination");
        return;
    }
    if (auto* partner = destination->GetComponent<Portal>()) partner->portalObjects.Add(object);
    object->transform()->SetPosition(destination->transform()->position());
}

void Portal::OnTriggerExit2D(Collider2D* other) {
    if (other) portalObjects.Remove(other->gameObject());
}

}  // namespace vs
