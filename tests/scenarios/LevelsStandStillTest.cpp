#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match/StandStill.h"
#include "tests/support/TestWorld.h"

namespace vs::test {
namespace {

// Left alone, a level must not chip, topple or drop its own structures: every pig and block stays where
// the level put it, with all its health, for 10 s. Covers every level of the build list.
TEST(LevelsStandStillTest, EveryShippedLevelStandsStillForTenSecondsWithoutInput) {
    std::vector<std::string> levels;
    {
        TestWorld probe;
        const auto& names = probe->scenes().sceneNames();
        for (size_t i = 3; i < names.size(); ++i) levels.push_back(names[i]);  // level k is build index k + 2
    }
    ASSERT_FALSE(levels.empty());
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        TestWorld tw;
        ASSERT_TRUE(tw.Load(level));
        tw.Step();
        StandStillWatch watch(tw.world());
        StandStillResult result = watch.Run();
        ASSERT_GT(result.watched, 0);
        EXPECT_EQ(watch.frame(), StandStillWatch::kFrames);
        for (const PieceMotion& m : result.faults) {
            ADD_FAILURE() << m.piece << " " << PieceFaultName(m.fault) << " on frame " << m.frame << ": went "
                          << m.moved << " m, health " << m.healthBefore << " -> " << m.healthAfter;
        }
        EXPECT_TRUE(result.standsStill);
    }
}

}  // namespace
}  // namespace vs::test
