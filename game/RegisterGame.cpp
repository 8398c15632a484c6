#include "game/RegisterGame.h"

#include "engine/content/TypeRegistry.h"

namespace vs {

void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEngineTypes();
}

}  // namespace vs
