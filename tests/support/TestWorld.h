#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/localization/Localization.h"
#include "engine/save/SaveStore.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/EngineServices.h"
#include "game/RegisterGame.h"

namespace vs::test {

// A headless world with the engine's services, the game's types and a log capture.
// Build it, load a scene (from the assets or inline JSON), step frames, assert on objects and log lines.
class TestWorld {
public:
    explicit TestWorld(std::string assets = {}, uint32_t seed = 0) {
        Log::SetConsoleEnabled(false);
        RegisterGameTypes();
        Localization::ResetForTesting();
        Localization::SetSystemLocalesForTesting(std::vector<std::string>{"en"});
        Device::ResetForTesting();
        SaveStore::Open({});  // memory only unless a test opens a file
        options_.headless = true;
        options_.assets = std::move(assets);
        options_.seed = seed;
        world_ = std::make_unique<World>(WorldOptions{options_.assets, seed});
        InstallEngineServices(*world_, options_);
        world_->scenes().LoadBuildList();
    }
    ~TestWorld() {
        world_.reset();
        Log::SetConsoleEnabled(true);
    }

    World& world() { return *world_; }
    World* operator->() { return world_.get(); }
    LogCapture& log() { return log_; }

    // Loads an inline scene document; fails the test with the loader's message on error.
    bool LoadText(const std::string& json, const std::string& name = "Test") {
        std::string error;
        bool ok = world_->scenes().LoadSceneFromText(name, json, &error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    bool Load(const std::string& scene) {
        std::string error;
        bool ok = world_->scenes().LoadSceneNow(scene, &error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    void Step(int frames = 1, float dt = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i) world_->Frame(dt);
    }
    // Steps until `seconds` of real frame time have passed.
    void StepSeconds(float seconds, float dt = 1.f / 60.f) {
        int frames = static_cast<int>(seconds / dt + 0.5f);
        Step(frames, dt);
    }

private:
    LogCapture log_;
    AppOptions options_;
    std::unique_ptr<World> world_;
};

}  // namespace vs::test
