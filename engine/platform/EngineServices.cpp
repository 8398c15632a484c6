#include "engine/platform/EngineServices.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/AppOptions.h"

namespace vs {

void InstallEngineServices(World& world, const AppOptions& options) {
    (void)world;
    (void)options;
    RegisterEngineTypes();
}

}  // namespace vs
