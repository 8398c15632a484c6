#include "engine/platform/HeadlessApp.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoftwareMixer.h"

#include <cstdio>
#include <memory>

#include "engine/content/SceneManager.h"
#include "engine/content/Validator.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/EngineServices.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/StateTrace.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlOffscreen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SdlTextMeasurer.h"

namespace vs {

int RunHeadless(const AppOptions& options) {
    // Without --save-file a headless run keeps its progress in memory: it must neither read nor change
    // the player's real save.
    SaveStore::Open(options.saveFile);
    // The run has the size of the window it stands in for, so cameras and canvases lay out as they would.
    Screen::SetSize(options.windowWidth, options.windowHeight);
    World world({options.assets, options.seed});
    // A timeline that cannot be used would make the run a different one than asked for.
    if (!InstallEngineServices(world, options)) return 2;
    // A screenshot draws the last frame in software, off screen; no display is needed.
    std::unique_ptr<SdlOffscreen> offscreen;
    std::unique_ptr<SdlRenderer> drawer;
    if (!options.screenshot.empty()) {
        offscreen = std::make_unique<SdlOffscreen>(options.windowWidth, options.windowHeight);
        if (!offscreen->ok()) return 1;
        drawer = std::make_unique<SdlRenderer>(offscreen->renderer(), offscreen->surface());
        // Lay labels out with the fonts the screenshot draws them with.
        if (auto* events = world.GetService<EventSystem>()) {
            events->SetTextMeasurer(std::make_unique<SdlTextMeasurer>(drawer->fonts()));
        }
    }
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
    SoftwareMixer* recorder = nullptr;
    if (!options.audioOut.empty()) {
        if (AudioSystem* audio = AudioSystem::Of(world)) {
            auto mixer = std::make_unique<SoftwareMixer>(world.assetRoot());
            recorder = mixer.get();
            audio->SetBackend(std::move(mixer));
        }
    }
    StateTrace trace;
    if (!options.traceFile.empty()) {
        StateTrace::FrameRanges ranges;  // empty: every frame
        if ((!options.traceFrames.empty() && !StateTrace::ParseFrames(options.traceFrames, ranges, error)) ||
            !trace.Open(options.traceFile, ranges, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    int frames = options.frames >= 0 ? options.frames : 600;
    Application::ClearQuitRequest();
    for (int i = 0; i < frames; ++i) {
        world.Frame(options.frameTime);
        trace.AfterFrame(world);
        if (Application::quitRequested()) frames = i + 1;
    }
    Log::Info("Headless run of '" + scene + "' ended after " + std::to_string(frames) + " frames");
    int exitCode = 0;
    if (!trace.Close(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        exitCode = 1;
    }
    if (!options.saveFile.empty()) {
        // The run played on with empty progress; its caller must still learn that the file was not usable.
        if (!SaveStore::Instance().loadProblem().empty()) exitCode = 2;
        if (!SaveStore::Instance().Save() && exitCode == 0) exitCode = 1;
    }
    if (recorder && !recorder->recording().Save(options.audioOut, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        if (exitCode == 0) exitCode = 1;
    }
    if (drawer) {
        drawer->Draw(world);
        if (!Screenshot::SaveRenderer(offscreen->renderer(), options.screenshot)) return 1;
    }
    return exitCode;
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
