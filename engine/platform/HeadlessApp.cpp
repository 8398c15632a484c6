#include "engine/platform/HeadlessApp.h"

#include <cstdio>

#include "engine/content/SceneManager.h"
#include "engine/content/Validator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/EngineServices.h"
#include "engine/save/SaveStore.h"

namespace vs {

int RunHeadless(const AppOptions& options) {
    // Without --save-file a headless run keeps its progress in memory: it must neither read nor change
    // the player's real save.
    SaveStore::Open(options.saveFile);
    World world({options.assets, options.seed});
    InstallEngineServices(world, options);
    std::string error;
    if (!world.scenes().LoadBuildList(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::string scene = options.scene.empty() ? world.scenes().NameOf(0) : options.scene;
    if (!world.scenes().LoadSceneNow(scene, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    int frames = options.frames >= 0 ? options.frames : 600;
    for (int i = 0; i < frames; ++i) world.Frame(options.frameTime);
    Log::Info("Headless run of '" + scene + "' ended after " + std::to_string(frames) + " frames");
    if (!options.saveFile.empty()) SaveStore::Instance().Save();
    return 0;
}

int RunValidate(const AppOptions& options) {
    World world({options.assets, options.seed});
    InstallEngineServices(world, options);
    auto problems = ValidateAssets(world);
    for (const auto& p : problems) std::printf("%s\n", p.c_str());
    if (problems.empty()) std::printf("All scenes and templates are valid.\n");
    return problems.empty() ? 0 : 1;
}

}  // namespace vs
