#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/RegisterGame.h"
#include "game/match/ReplayRuns.h"

namespace vs {
namespace {

// The same throws, each pulled back by `scale` of its length: near-misses of a winning replay.
std::vector<ReplayStep> Scaled(std::vector<ReplayStep> steps, float scale) {
    for (ReplayStep& step : steps) step.pull = step.pull * scale;
    return steps;
}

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
        r.pulls = Scaled(r.pulls, scale);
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

// The solver plays a shared beginning once and each candidate from a copy of its world: every outcome must
// be the one a whole replay from the start gives, whatever the number of processes, and a beginning that
// already decides the level, or a level that does not load, must say so for every candidate.
TEST(ParallelReplaysTest, ContinuationsAfterAPrefixMatchWholeReplays) {
    RegisterGameTypes();
    const std::string assets = VS_SOURCE_ASSETS;
    Replay shipped;
    std::string error;
    ASSERT_TRUE(Replay::Load(assets + "/replays/Level 3.json", shipped, error)) << error;
    ASSERT_GE(shipped.pulls.size(), 2u);
    Replay prefix = shipped;
    prefix.pulls.resize(1);
    std::vector<std::vector<ReplayStep>> continuations;
    std::vector<ReplayStep> rest(shipped.pulls.begin() + 1, shipped.pulls.end());
    continuations.push_back(rest);
    for (float scale : {0.8f, 0.95f}) {
        continuations.push_back(Scaled(rest, scale));
    }
    continuations.push_back({ReplayStep{rest[0].pull, 0.4f}});  // tapped
    continuations.push_back({});                                  // nothing more thrown

    std::vector<ReplayOutcome> whole;
    for (const auto& more : continuations) {
        Replay r = prefix;
        r.pulls.insert(r.pulls.end(), more.begin(), more.end());
        whole.push_back(PlayReplay(assets, r));
    }
    EXPECT_EQ(whole[0].state, GameState::Won);
    for (int processes : {1, 3}) {
        SCOPED_TRACE(std::to_string(processes) + " processes");
        PrefixRun run(assets, prefix);
        int finished = 0;
        std::vector<ReplayOutcome> after = run.PlayEach(continuations, processes, [&] { ++finished; });
        EXPECT_EQ(finished, static_cast<int>(continuations.size()));
        ASSERT_EQ(after.size(), whole.size());
        for (size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(after[i].state, whole[i].state) << "continuation " << i;
            EXPECT_EQ(after[i].pigsLeft, whole[i].pigsLeft) << "continuation " << i;
            EXPECT_EQ(after[i].frames, whole[i].frames) << "continuation " << i;
            EXPECT_EQ(after[i].score, whole[i].score) << "continuation " << i;
            EXPECT_EQ(after[i].bossHealthLeft, whole[i].bossHealthLeft) << "continuation " << i;
        }
        // The same run serves a second batch from the same beginning.
        std::vector<ReplayOutcome> again = run.PlayEach({continuations[1]}, processes);
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0].frames, whole[1].frames);
    }

    // A batch in which every continuation throws is served after one wait for the beginning's last throw;
    // an empty continuation after that wait still gets the outcome of its own whole replay.
    for (int processes : {1, 2}) {
        SCOPED_TRACE(std::to_string(processes) + " processes, waited once");
        PrefixRun waited(assets, prefix);
        std::vector<std::vector<ReplayStep>> throwing{continuations[0], continuations[3]};
        std::vector<std::vector<ReplayStep>> mixed{continuations[4], continuations[2]};
        std::vector<ReplayOutcome> first = waited.PlayEach(throwing, processes);
        std::vector<ReplayOutcome> second = waited.PlayEach(mixed, processes);
        ASSERT_EQ(first.size(), 2u);
        ASSERT_EQ(second.size(), 2u);
        const std::pair<const ReplayOutcome*, size_t> cases[] = {
            {&first[0], 0}, {&first[1], 3}, {&second[0], 4}, {&second[1], 2}};
        for (const auto& [got, i] : cases) {
            EXPECT_EQ(got->state, whole[i].state) << "continuation " << i;
            EXPECT_EQ(got->frames, whole[i].frames) << "continuation " << i;
            EXPECT_EQ(got->score, whole[i].score) << "continuation " << i;
            EXPECT_EQ(got->pigsLeft, whole[i].pigsLeft) << "continuation " << i;
        }
    }

    ReplayOutcome won = PlayReplay(assets, shipped);
    PrefixRun decided(assets, shipped);  // wins before any continuation
    std::vector<ReplayOutcome> ignored = decided.PlayEach({{ReplayStep{-1.f, -0.5f}}, {}}, 2);
    ASSERT_EQ(ignored.size(), 2u);
    for (const ReplayOutcome& o : ignored) {
        EXPECT_EQ(o.state, GameState::Won);
        EXPECT_EQ(o.frames, won.frames);
        EXPECT_EQ(o.score, won.score);
    }

    PrefixRun missing(assets, Replay{"No Such Level", 0, {}});
    std::vector<ReplayOutcome> lost = missing.PlayEach({{ReplayStep{-1.f, -0.5f}}}, 2);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].state, GameState::Lost);
    EXPECT_EQ(lost[0].pigsLeft, 99);
}

}  // namespace
}  // namespace vs
