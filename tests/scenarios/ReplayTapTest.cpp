/*
 * Checks the optional tap of a replay step, first as stored data and then in play. One test saves
 * steps to a temporary file, reads them back and tries hand-written JSON; the other drives Level 1
 * and counts the ability's log line.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "game/match/GameManager.h"
#include "game/match/ReplayDriver.h"
#include "tests/support/TestWorld.h"

namespace vs::test {
namespace {

std::filesystem::path TempFile(const char* name) { return std::filesystem::temp_directory_path() / name; }

TEST(ReplayTapTest, StepsWithAndWithoutATapReadBackBitForBitAndOldPlainPullsStillRead) {
    // The first step leaves the tap empty and the second sets 0.1, so both forms go through the
    // file. Neither 0.1 nor -1.23456789 is exact as a float, so equality needs enough digits
    // written.
    Replay r{"Level 1", 7, {ReplayStep{{-1.1f, -0.3f}}, ReplayStep{{-1.23456789f, -0.2f}, 0.1f}}};
    std::string error;
    std::string path = TempFile("vs_replay_tap.json").string();
    ASSERT_TRUE(r.Save(path, error)) << error;
    Replay back;
    ASSERT_TRUE(Replay::Load(path, back, error)) << error;
    EXPECT_EQ(back.pulls, r.pulls);
    EXPECT_FALSE(back.pulls[0].tap.has_value());

    struct Case {
        const char* text;
        bool loads;
    };
    for (const Case& c : {Case{R"({"scene": "L", "pulls": [[-1, -0.2], [-1, -0.2, 0.5]]})", true},
                          Case{R"({"scene": "L", "pulls": [[-1, -0.2, -0.5]]})", false},
                          Case{R"({"scene": "L", "pulls": [[-1, -0.2, "soon"]]})", false},
                          Case{R"({"scene": "L", "pulls": [[-1, -0.2, 0.5, 1]]})", false}}) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(path, std::ios::trunc) << c.text;
        EXPECT_EQ(Replay::Load(path, back, error), c.loads) << c.text << ": " << error;
    }
    std::filesystem::remove(path);
}

TEST(ReplayTapTest, AStepsTapFiresTheAbilityInFlightOnce) {
    TestWorld tw;
    ASSERT_TRUE(tw.Load("Level 1"));
    ReplayDriver driver(tw.world());
    // Both pulls are alike but only the first has a tap, so a count of one also shows that the
    // second fired nothing.
    driver.Play({ReplayStep{{-1.3f, -0.5f}, 0.5f}, ReplayStep{{-1.3f, -0.5f}}});
    EXPECT_EQ(tw.log().Count("Domates patladı!"), 1);
}

}  // namespace
}  // namespace vs::test
