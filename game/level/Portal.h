#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/PortalObjects.h"

namespace vs {

// A trigger that moves whatever enters it to its destination, keeping its velocity. When the destination
// is a Portal too, the arrival is remembered there, so the pair does not bounce it back and forth.
class Portal final : public Behaviour {
  public:
    PortalObjects portalObjects;
    Ref<GameObject> destination;

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
};

}  // namespace vs
