#include "engine/content/TypeRegistry.h"

namespace vs {

// Each engine module registers its component types here; the game registers its own in RegisterGame.
void RegisterEngineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
}

}  // namespace vs
