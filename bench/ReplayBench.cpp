#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/content/DocumentCache.h"
#include "engine/core/Log.h"
#include "game/RegisterGame.h"
#include "game/match/ReplayRuns.h"

namespace {

// A level played headless from its shipped replay, as one evaluation of the solver plays it: scene load,
// every frame of the throws up to the end. With `keepParsed` the thread keeps the parsed scene and
// templates, as the solver does; without, every run reads and parses them again, as a single
// `veggie-tool replay` does. The figure is the real-time factor, game seconds per wall second. A replay
// that no longer wins (the levels change under their replays) is still timed; "won" says whether it did.
void HeadlessReplay(benchmark::State& state, const std::string& level, bool keepParsed) {
    vs::Log::SetConsoleEnabled(false);
    vs::RegisterGameTypes();
    vs::Replay replay;
    std::string error;
    if (!vs::Replay::Load(std::string(VS_SOURCE_ASSETS) + "/replays/" + level + ".json", replay, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::optional<vs::DocumentCache::Scope> parsedOnce;
    if (keepParsed) parsedOnce.emplace();
    double wall = 0.0, game = 0.0;
    bool won = true;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        vs::ReplayOutcome outcome = vs::PlayReplay(VS_SOURCE_ASSETS, replay);
        won = won && outcome.state == vs::GameState::Won;
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wall += seconds;
        game += outcome.frames / 60.0;
        state.SetIterationTime(seconds);
    }
    state.counters["realTimeFactor"] = wall > 0.0 ? game / wall : 0.0;
    state.counters["frames"] = game * 60.0 / static_cast<double>(state.iterations());
    state.counters["won"] = won ? 1.0 : 0.0;
    vs::Log::SetConsoleEnabled(true);
}

void BM_HeadlessReplayLevel1(benchmark::State& state) { HeadlessReplay(state, "Level 1", true); }
void BM_HeadlessReplayLevel1Unparsed(benchmark::State& state) { HeadlessReplay(state, "Level 1", false); }
BENCHMARK(BM_HeadlessReplayLevel1Unparsed)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HeadlessReplayLevel1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Every level with a shipped replay, parsed files kept: BM_HeadlessReplayLevel/<n>.
const bool kEveryLevel = [] {
    for (int n = 1; n <= 999; ++n) {
        std::string level = "Level " + std::to_string(n);
        if (!std::filesystem::exists(std::string(VS_SOURCE_ASSETS) + "/replays/" + level + ".json")) break;
        benchmark::RegisterBenchmark(("BM_HeadlessReplayLevel/" + std::to_string(n)).c_str(),
                                     [level](benchmark::State& state) { HeadlessReplay(state, level, true); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5);
    }
    return true;
}();

}  // namespace
