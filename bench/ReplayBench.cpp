#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/EngineServices.h"
#include "engine/save/SaveStore.h"
#include "game/RegisterGame.h"
#include "game/match/ReplayDriver.h"

namespace {

// The first level played headless from its shipped replay, the way `veggie-tool replay` does: scene load,
// every frame of both throws up to the win. The figure is the real-time factor, game seconds per wall second.
void BM_HeadlessReplayLevel1(benchmark::State& state) {
    vs::Log::SetConsoleEnabled(false);
    vs::RegisterGameTypes();
    vs::Replay replay;
    std::string error;
    if (!vs::Replay::Load(std::string(VS_SOURCE_ASSETS) + "/replays/Level 1.json", replay, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double wall = 0.0, game = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        vs::SaveStore::Open({});
        vs::AppOptions options;
        options.headless = true;
        vs::World world({{}, replay.seed});
        vs::InstallEngineServices(world, options);
        world.scenes().LoadBuildList();
        if (!world.scenes().LoadSceneNow(replay.scene, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        vs::ReplayDriver driver(world);
        if (driver.Play(replay.pulls) != vs::GameState::Won) {
            state.SkipWithError("the replay no longer wins");
            return;
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wall += seconds;
        game += driver.frames() / 60.0;
        state.SetIterationTime(seconds);
    }
    state.counters["realTimeFactor"] = wall > 0.0 ? game / wall : 0.0;
    state.counters["frames"] = game * 60.0 / static_cast<double>(state.iterations());
    vs::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_HeadlessReplayLevel1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
