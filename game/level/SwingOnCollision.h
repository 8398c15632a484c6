#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vs {

class Rigidbody2D;

// A hanging object that a projectile knocks about: the hit passes the projectile's relative velocity on,
// scaled by this object's own mass, at the point of contact.
class SwingOnCollision final : public Behaviour {
  public:
    Ref<Rigidbody2D> rb;

    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace vs
