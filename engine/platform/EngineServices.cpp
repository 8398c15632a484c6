#include "engine/platform/EngineServices.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/localization/Localization.h"
#include "engine/platform/AppOptions.h"

namespace vs {

void InstallEngineServices(World& world, const AppOptions& options) {
    RegisterEngineTypes();
    Localization::SetAssetFolder(world.assetRoot());
    // Headless runs must not depend on (or change) the player's remembered language.
    if (options.headless) Localization::SetSettingsFile("");
}

}  // namespace vs
