#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/content/SceneLoader.h"
#include "engine/content/SceneManager.h"
#include "game/match/GameManager.h"
#include "game/match/ReplayDriver.h"
#include "game/progress/ScoreManager.h"
#include "tests/support/TestWorld.h"

namespace vs::test {
namespace {

// The solver records the score each committed replay reached; a change that makes a level's replay score
// less (or lose) has changed the level's medal and must be looked at.
TEST(ReplayRecordTest, EveryRecordedReplayStillWinsWithAtLeastItsScore) {
    std::string root;
    {
        TestWorld probe;
        root = probe->assetRoot();
    }
    nlohmann::json records;
    std::string error;
    ASSERT_TRUE(SceneLoader::ParseFile(root + "/replays/records.json", records, error)) << error;
    ASSERT_TRUE(records.is_object());
    ASSERT_FALSE(records.empty());
    for (const auto& [level, record] : records.items()) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(record.is_object() && record.contains("score") && record["score"].is_number_integer());
        TestWorld tw;
        Replay replay;
        ASSERT_TRUE(Replay::Load(root + "/replays/" + level + ".json", replay, error)) << error;
        EXPECT_EQ(replay.scene, level);
        ASSERT_TRUE(tw.Load(level));
        ReplayDriver driver(tw.world());
        EXPECT_EQ(driver.Play(replay.pulls), GameState::Won);
        auto* keeper = tw->FindObjectOfType<ScoreManager>();
        ASSERT_NE(keeper, nullptr);
        EXPECT_GE(keeper->GetScore(), record["score"].get<int>());
    }
}

// A level without a committed replay and its recorded score is not proven winnable: every level of the build
// list (build index 3 on) must have both.
TEST(ReplayRecordTest, EveryLevelOfTheBuildListHasAReplayAndARecord) {
    TestWorld tw;
    const std::string root = tw->assetRoot();
    nlohmann::json records;
    std::string error;
    ASSERT_TRUE(SceneLoader::ParseFile(root + "/replays/records.json", records, error)) << error;
    const std::vector<std::string>& scenes = tw->scenes().sceneNames();
    ASSERT_GT(scenes.size(), 3u);
    for (size_t i = 3; i < scenes.size(); ++i) {
        SCOPED_TRACE(scenes[i]);
        EXPECT_TRUE(std::filesystem::is_regular_file(root + "/replays/" + scenes[i] + ".json"));
        EXPECT_TRUE(records.contains(scenes[i]));
    }
}

}  // namespace
}  // namespace vs::test
