#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "game/RegisterGame.h"
#include "game/match/Solver.h"

namespace vs::test {
namespace {

// A level solved from its scene text, with every run played through the options' own player, comes out
// as it does by name with the forked prefix runs: the same throws, the same outcome, the same runs.
TEST(SolverTextTest, ALevelGivenAsTextIsSolvedAsByNameAndStopsWhenItsPlayerSaysSo) {
    RegisterGameTypes();
    const std::string assets = VS_SOURCE_ASSETS;
    std::ifstream in(assets + "/scenes/Level 1.json");
    auto text = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());

    SolveOptions forked;
    std::optional<Solution> byName = SolveLevel(assets, "Level 1", forked);
    ASSERT_TRUE(byName);

    SolveOptions played;
    int asked = 0;
    played.play = [&](const Replay& run) -> std::optional<ReplayOutcome> {
        EXPECT_EQ(run.sceneText, text);
        ++asked;
        return PlayReplay(assets, run);
    };
    std::optional<Solution> byText = SolveLevel(assets, Replay{"Level 1", 0, {}, text}, played);
    ASSERT_TRUE(byText);
    EXPECT_EQ(byText->replay.pulls, byName->replay.pulls);
    EXPECT_EQ(byText->outcome.score, byName->outcome.score);
    EXPECT_EQ(byText->outcome.frames, byName->outcome.frames);
    EXPECT_EQ(byText->runs, byName->runs);
    EXPECT_EQ(static_cast<size_t>(asked), byText->runs);

    // A player that gives up after a few runs stops the search, which then has found nothing.
    int left = 5;
    played.play = [&](const Replay& run) -> std::optional<ReplayOutcome> {
        if (left-- <= 0) return std::nullopt;
        return PlayReplay(assets, run);
    };
    EXPECT_FALSE(SolveLevel(assets, Replay{"Level 1", 0, {}, text}, played));
    EXPECT_EQ(left, -1);  // asked once more than it answered, and never again
}

}  // namespace
}  // namespace vs::test
