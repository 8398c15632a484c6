#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/RegisterGame.h"
#include "game/match/ReplayRuns.h"

namespace vs {
namespace {

// The solver plays its candidates on many threads at once: each run's world, save store, singletons and
// caches must be its own, so the outcomes are those of one-at-a-time runs whatever the thread count.
TEST(ParallelReplaysTest, OutcomesDoNotDependOnTheThreadCount) {
    RegisterGameTypes();
    const std::string assets = VS_SOURCE_ASSETS;
    Replay shipped;
    std::string error;
    ASSERT_TRUE(Replay::Load(assets + "/replays/Level 1.json", shipped, error)) << error;
    std::vector<Replay> replays;
    for (float scale : {1.f, 0.7f, 0.85f, 1.02f, 0.5f, 0.95f}) {
        Replay r = shipped;
        for (ReplayStep& step : r.pulls) step.pull = step.pull * scale;
        replays.push_back(r);
    }
    std::vector<ReplayOutcome> alone;
    for (const Replay& r : replays) alone.push_back(PlayReplay(assets, r));
    EXPECT_EQ(alone[0].state, GameState::Won);
    for (int threads : {1, 3, 8}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        std::vector<ReplayOutcome> together = PlayReplays(assets, replays, threads);
        ASSERT_EQ(together.size(), alone.size());
        for (size_t i = 0; i < alone.size(); ++i) {
            EXPECT_EQ(together[i].state, alone[i].state) << "replay " << i;
            EXPECT_EQ(together[i].pigsLeft, alone[i].pigsLeft) << "replay " << i;
            EXPECT_EQ(together[i].frames, alone[i].frames) << "replay " << i;
        }
    }
}

}  // namespace
}  // namespace vs
