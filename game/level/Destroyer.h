#pragma once

#include "engine/core/Behaviour.h"

namespace vs {

// The kill zone around a level: projectiles, pigs and blocks that fall into its trigger are removed, with
// no score and no effect.
class Destroyer final : public Behaviour {
  public:
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace vs
