/*
 * Books the object's removal once, at Start; a later change to lifetime has no effect.
 */
#include "game/sling/DestroyAfter.h"

#include "engine/core/World.h"

namespace vs {

void DestroyAfter::Start() { world().Destroy(gameObject(), lifetime); }

}  // namespace vs
