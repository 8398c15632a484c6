#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/content/DocumentCache.h"
#include "engine/core/Log.h"
#include "game/RegisterGame.h"
#include "game/match/ReplayRuns.h"

namespace {

// The first level played headless from its shipped replay, as one evaluation of the solver plays it: scene
// load, every frame of the throws up to the win. With `keepParsed` the thread keeps the parsed scene and
// templates, as each of the solver's threads does; without, every run reads and parses them again, as a
// single `veggie-tool replay` does. The figure is the real-time factor, game seconds per wall second.
void HeadlessReplayLevel1(benchmark::State& state, bool keepParsed) {
    vs::Log::SetConsoleEnabled(false);
    vs::RegisterGameTypes();
    vs::Replay replay;
    std::string error;
    if (!vs::Replay::Load(std::string(VS_SOURCE_ASSETS) + "/replays/Level 1.json", replay, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::optional<vs::DocumentCache::Scope> parsedOnce;
    if (keepParsed) parsedOnce.emplace();
    double wall = 0.0, game = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        vs::ReplayOutcome outcome = vs::PlayReplay(VS_SOURCE_ASSETS, replay);
        if (outcome.state != vs::GameState::Won) {
            state.SkipWithError("the replay no longer wins");
            return;
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wall += seconds;
        game += outcome.frames / 60.0;
        state.SetIterationTime(seconds);
    }
    state.counters["realTimeFactor"] = wall > 0.0 ? game / wall : 0.0;
    state.counters["frames"] = game * 60.0 / static_cast<double>(state.iterations());
    vs::Log::SetConsoleEnabled(true);
}

void BM_HeadlessReplayLevel1(benchmark::State& state) { HeadlessReplayLevel1(state, true); }
void BM_HeadlessReplayLevel1Unparsed(benchmark::State& state) { HeadlessReplayLevel1(state, false); }
BENCHMARK(BM_HeadlessReplayLevel1Unparsed)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HeadlessReplayLevel1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
