#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "game/RegisterGame.h"
#include "game/editor/ProveJob.h"
#include "tests/support/TinyLevel.h"

namespace {

using Clock = std::chrono::steady_clock;

// A whole proof of a one-pig level, driven as the editor drives it: Update() once per 60 Hz frame. The
// time is the proof's wall time; "longestUpdateMs" is the longest the frame waited on the job, which is
// what a player would feel.
void Prove(benchmark::State& state, const std::string& text, vs::ProveOptions::Mode mode) {
    vs::Log::SetConsoleEnabled(false);
    vs::RegisterGameTypes();
    vs::ProveOptions options;
    options.mode = mode;
    options.attempts = 4;
    double longest = 0.0, runs = 0.0, updates = 0.0;
    bool proven = true;
    for (auto _ : state) {
        auto start = Clock::now();
        vs::ProveJob job(text, options);
        job.Start();
        while (!job.finished()) {
            auto before = Clock::now();
            job.Update();
            auto after = Clock::now();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(after - before).count());
            updates += 1.0;
            // The rest of a 60 Hz frame, which the game spends on its own world.
            std::this_thread::sleep_until(before + std::chrono::microseconds(16667));
        }
        job.Update();
        proven = proven && job.result().proven();
        runs += static_cast<double>(job.result().solverRuns);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["longestUpdateMs"] = longest;
    state.counters["frames"] = updates / n;
    state.counters["solverRuns"] = runs / n;
    state.counters["proven"] = proven ? 1.0 : 0.0;
    vs::Log::SetConsoleEnabled(true);
}

void BM_ProveTinyLevelOnAWorker(benchmark::State& state) {
    Prove(state, vs::test::TinyLevel(), vs::ProveOptions::Mode::Thread);
}
void BM_ProveTinyLevelInSlices(benchmark::State& state) {
    Prove(state, vs::test::TinyLevel(), vs::ProveOptions::Mode::InFrame);
}
BENCHMARK(BM_ProveTinyLevelOnAWorker)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProveTinyLevelInSlices)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A shipped level's whole scene given as a player's text: how long a proof of a full-size level keeps the
// player waiting. BM_ProveShippedLevelOnAWorker/<n>.
void BM_ProveShippedLevelOnAWorker(benchmark::State& state) {
    std::ifstream in(std::string(VS_SOURCE_ASSETS) + "/scenes/Level " + std::to_string(state.range(0)) + ".json");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Prove(state, text, vs::ProveOptions::Mode::Thread);
}
BENCHMARK(BM_ProveShippedLevelOnAWorker)->Arg(1)->Arg(7)->Arg(13)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
