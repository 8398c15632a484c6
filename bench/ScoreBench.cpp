/*
 * Times ScoreManager::Update on a headless world built from a small inline scene. Language, stored
 * scores and engine services are set up first, then the scene is loaded and run for one frame, so
 * the timed loop holds the keeper's update alone. A scene that fails to load or a wrong total ends
 * the run with an error instead of a figure.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/localization/Localization.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/EngineServices.h"
#include "engine/save/SaveStore.h"
#include "game/RegisterGame.h"
#include "game/progress/ScoreManager.h"

namespace {

// The score keeper's per-frame step: the bar, then the total over 25 stored level scores and the two
// caption lookups of the total labels. Every level has a stored score, so each read finds its key.
void BM_ScoreKeeperFrameTotals(benchmark::State& state) {
    vs::Log::SetConsoleEnabled(false);
    vs::RegisterGameTypes();
    vs::Localization::ResetForTesting();
    vs::Localization::SetSystemLocalesForTesting(std::vector<std::string>{"en"});
    vs::SaveStore::Open({});
    vs::SaveStore& store = vs::SaveStore::Instance();
    // Level n stores n * 1000, so the total is 1000 * (25 * 26 / 2) = 325000, the sum checked
    // before timing starts; changing the levels or scores means changing that number too.
    for (int n = 1; n <= 25; ++n) store.SetInt("Level" + std::to_string(n) + "_CurrentScore", n * 1000);
    store.SetInt("Coins", 42);

    vs::World world;
    vs::AppOptions options;
    options.headless = true;
    vs::InstallEngineServices(world, options);
    std::string error;
    bool loaded = world.scenes().LoadSceneFromText("Bench", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": "total", "name": "Total", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"id": "coins", "name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"id": "bar", "name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider"}]}]},
      {"name": "Keeper", "components": [{"type": "ScoreManager", "totalScoreText": "#total",
        "totalCoinText": "#coins", "scoreBar": "#bar",
        "totalScoreLocalizedString": "MyStringTable/TotalScore",
        "totalCoinsLocalizedString": "MyStringTable/TotalCoins"}]}]})",
                                                   &error);
    if (!loaded) {
        state.SkipWithError(error.c_str());
        return;
    }
    world.Frame(1.f / 60.f);  // Start: loads and writes the labels once
    vs::ScoreManager* keeper = vs::ScoreManager::instance.get();
    // The null test must come first, since the loop dereferences the keeper; the total shows that
    // the stored scores are really being read.
    if (!keeper || vs::ScoreManager::CalculateTotalScore() != 325000) {
        state.SkipWithError("score keeper not set up");
        return;
    }
    for (auto _ : state) {
        keeper->Update();
        // Makes the compiler treat memory as observed, so the writes made by the update cannot be
        // optimised away.
        benchmark::ClobberMemory();
    }
    state.SetLabel("ns per frame");
    vs::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_ScoreKeeperFrameTotals)->Repetitions(9)->ReportAggregatesOnly(true)->DisplayAggregatesOnly(true);

}  // namespace
