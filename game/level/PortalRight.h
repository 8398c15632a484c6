#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/level/PortalObjects.h"

namespace vs {

class AudioSource;
class Bird;

// A portal that also redirects: the body leaves its destination at the speed it came in with, along the
// destination's exitDirection (in the destination's own frame). A projectile's trail is hidden for a
// moment so it does not streak across the level.
class PortalRight final : public Behaviour {
  public:
    static constexpr float kTrailHiddenSeconds = 0.1f;

    Ref<GameObject> destination;
    Vector2 exitDirection{-1.f, 0.f};
    Ref<AudioSource> teleportSound;

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

    bool JustArrived(const GameObject* object) { return portalObjects.Contains(object); }

  private:
    Routine ShowTrailAgain(Ref<Bird> bird);

    PortalObjects portalObjects;
};

}  // namespace vs
