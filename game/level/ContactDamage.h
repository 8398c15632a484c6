#pragma once

#include "engine/physics/Collision2D.h"

namespace vs {

// The damage rule shared by pigs and blocks: only the other body's own speed counts, so a resting target
// is hurt by what moves into it, and scenery without a body hurts nothing. The speed is the one at impact:
// by the time the handler runs, the step has already slowed the other body down.
class ContactDamage final {
  public:
    // False for a contact with an object that has no body; else `damage` = its speed × `factor`.
    static bool FromOtherBody(const Collision2D& collision, float factor, float& damage);
};

}  // namespace vs
