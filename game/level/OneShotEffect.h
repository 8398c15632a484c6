#pragma once

#include "engine/content/Template.h"
#include "engine/core/Math.h"

namespace vs {

class GameObject;
class World;

// Creates an effect template at `position`, unrotated. When it carries a particle effect, plays it (and its
// sound, if any) and removes the instance once the effect's duration and its particles' longest start
// lifetime are over. Returns the instance (null for an empty template).
GameObject* PlayOneShotEffect(World& world, const Template& effect, Vector3 position);

}  // namespace vs
