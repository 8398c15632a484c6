#include "engine/platform/EngineServices.h"

#include "engine/ads/AdService.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/localization/Localization.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/AppOptions.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/InputAndUiServices.h"

namespace vs {

bool InstallEngineServices(World& world, const AppOptions& options) {
    RegisterEngineTypes();
    const bool inputOk = InstallInputAndUiServices(world, options);  // first: input is frame step 2
    world.AddService<Joints2D>(world);   // makes waiting joints before each physics step
    world.AddService<Physics2D>(world);  // hooks only the fixed steps
    world.AddService<Tweens>(world);
    // After tweens: animators and particles see this frame's poses.
    world.AddService<RenderSystem>().SetCosmetics(options.cosmetics);
    world.AddService<AudioSystem>();
    // After the interface: its input hook sees what the controls took.
    const bool adsOk = InstallAdServices(world, options);
    Localization::SetAssetFolder(world.assetRoot());
    // Headless runs must not depend on (or change) the player's remembered language.
    if (options.headless) Localization::SetSettingsFile("");
    if (!options.language.empty()) Localization::Instance().SelectLanguageByName(options.language);
    return inputOk && adsOk;
}

}  // namespace vs
