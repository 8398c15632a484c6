/*
 * Plays shipped levels from the first throw to the end panels and checks what is stored, shown and
 * loaded afterwards. A ReplayDriver feeds a list of pulls to the loaded level and returns the
 * state it ended in: recorded replays are used to win, deliberately weak pulls to lose. The tests
 * then step the world on, because panels, coin payouts and the change of scene come some time
 * after that result. Coins and unlocked levels are read back from the SaveStore singleton, which
 * lives outside the test world.
 */
#include <gtest/gtest.h>

#include "engine/save/SaveStore.h"
#include "engine/ui/Button.h"
#include "game/level/LevelManager.h"
#include "game/match/GameManager.h"
#include "game/match/ReplayDriver.h"
#include "tests/support/TestWorld.h"

namespace vs::test {
namespace {

// Whole levels from the shipped assets, played through pointer input.
class LevelEndTest : public ::testing::Test {
protected:
    SaveStore& store() { return SaveStore::Instance(); }
    GameManager* game() { return tw->FindObjectOfType<GameManager>(); }
    // The path is relative to the Canvas, which the loaded scene must have. Null means there is no
    // such child; a hidden panel is still found, which the checks for inactive panels depend on.
    GameObject* Child(const std::string& path) {
        Transform* t = tw->Find("Canvas")->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // Asked before the first throw, this is the level's whole allowance, which is how the tests
    // use it.
    int Budget() { return tw->FindObjectOfType<LevelManager>()->RemainingBirds(); }
    // A weak lob for every vegetable of the level, each landing far short of the pigs.
    GameState Lose(ReplayDriver& driver) {
        // The pull is about 0.41 long. Launch speed grows with the square of the pull, so this
        // gives under a tenth of the speed of a full 1.5 pull. One step per vegetable uses up the
        // level.
        return driver.Play(std::vector<ReplayStep>(static_cast<size_t>(Budget()), ReplayStep{-0.4f, -0.1f}));
    }

    TestWorld tw;
};

TEST_F(LevelEndTest, AWonFirstLevelSettlesScoreCoinsBonusAndUnlockThenLoadsTheNext) {
    Replay replay;
    std::string error;
    ASSERT_TRUE(Replay::Load(tw->assetRoot() + "/replays/Level 1.json", replay, error)) << error;
    ASSERT_TRUE(tw.Load("Level 1"));
    EXPECT_EQ(tw->scenes().activeBuildIndex(), 3);
    const int budget = Budget();
    ReplayDriver driver(tw.world());
    ASSERT_EQ(driver.Play(replay.pulls), GameState::Won);
    tw.Step();
    ASSERT_TRUE(tw.log().Contains("EndLevel çağrıldı - Level: 3, Current Level: 1"));
    // The default of -1 makes a score that was never stored fail the next check.
    int score = store().GetInt("Level1_CurrentScore", -1);
    EXPECT_GT(score, 0);
    // One coin per full 1000 points, but at least one: a score of 12400 pays 12, a score of 800
    // pays 1.
    int levelCoins = std::max(1, score / 1000);
    // The first bonus of the scene is 1000 points and 1 coin per vegetable left of the level's budget.
    const int left = budget - static_cast<int>(replay.pulls.size());
    // With nothing left there would be no bonus to check. With two left, for example, the bonus is
    // 2000 points and 2 coins.
    ASSERT_GE(left, 1);
    EXPECT_TRUE(tw.log().Contains("Calculated Bonus: " + std::to_string(1000 * left) + " (Birds: " +
                                  std::to_string(left) + ", Multiplier: 1)"));
    EXPECT_EQ(store().GetInt("Coins"), levelCoins + left);
    EXPECT_EQ(store().GetInt("levelReached"), 2);
    // The unlock is attempted more than once for the same win: one attempt raises the level to 2,
    // another finds it already there and changes nothing.
    EXPECT_EQ(tw.log().Count("Yeni level açıldı: 2"), 1);
    EXPECT_TRUE(tw.log().Contains("KİLİT DEĞİŞMEDİ: En yüksek açık level zaten 2"));
    EXPECT_TRUE(Child("WinPanel")->activeSelf());
    // The bonus panel's coin flight pays 5 more when it lands; the countdown runs 12 s of game time.
    tw.StepSeconds(6.f);
    EXPECT_EQ(store().GetInt("Coins"), levelCoins + left + 5);
    EXPECT_EQ(tw->scenes().activeName(), "Level 1");
    // This brings the time since the win to about 12.5 s, just past the 12 s countdown; at 6 s the
    // first level was still active.
    tw.StepSeconds(6.5f);
    EXPECT_EQ(tw->scenes().activeName(), "Level 2");
    EXPECT_EQ(store().GetInt("levelReached"), 2);
}

TEST_F(LevelEndTest, TheWinPanelsNextButtonSkipsTheCountdownWithOneClick) {
    Replay replay;
    std::string error;
    ASSERT_TRUE(Replay::Load(tw->assetRoot() + "/replays/Level 1.json", replay, error)) << error;
    ASSERT_TRUE(tw.Load("Level 1"));
    ReplayDriver driver(tw.world());
    ASSERT_EQ(driver.Play(replay.pulls), GameState::Won);
    // One second is far short of the 12 s countdown, so only the click can account for the second
    // level being active.
    tw.StepSeconds(1.f);
    auto* next = Child("WinPanel/Panel/NextButton")->GetComponent<Button>();
    next->onClick.Invoke();  // the scene's listener hands the button to AddSkipButton, whose listener then runs
    tw.Step();
    EXPECT_EQ(tw->scenes().activeName(), "Level 2");
}

TEST_F(LevelEndTest, ALostLevelShowsTheLosePanelAfterTheGameOverText) {
    ASSERT_TRUE(tw.Load("Level 1"));
    ReplayDriver driver(tw.world());
    ASSERT_EQ(Lose(driver), GameState::Lost);
    EXPECT_FALSE(Child("LosePanel")->activeSelf());
    tw.StepSeconds(6.f);
    EXPECT_TRUE(Child("LosePanel")->activeSelf());
    EXPECT_FALSE(Child("WinPanel")->activeSelf());
}

// Five coins are exactly the price and four are one short. The store is set before each load, so
// both rounds start from a known balance whatever the previous one left.
TEST_F(LevelEndTest, ThePaidRestartTakesFiveCoinsAndReloadsOrOffersTheCoinPanel) {
    for (int coins : {5, 4}) {
        SCOPED_TRACE(coins);
        store().SetInt("Coins", coins);
        ASSERT_TRUE(tw.Load("Level 1"));
        ReplayDriver driver(tw.world());
        ASSERT_EQ(Lose(driver), GameState::Lost);
        tw.StepSeconds(6.f);
        // A Ref turns false once its object is destroyed, so it can tell a reloaded scene from one
        // that stayed; a plain pointer could not.
        Ref<GameObject> oldManager = game()->gameObject();
        game()->RestartGame();
        tw.Step();
        if (coins == 5) {
            EXPECT_FALSE(oldManager);  // the scene was loaded again
            EXPECT_EQ(store().GetInt("Coins"), 0);
            EXPECT_EQ(GameManager::CurrentGameState, GameState::Start);
        } else {
            EXPECT_TRUE(oldManager);
            EXPECT_EQ(store().GetInt("Coins"), 4);
            EXPECT_TRUE(Child("NotEnoughCoinsPanel")->activeSelf());
        }
    }
}

TEST(ReplayTest, EveryShippedLevelStillWinsWithItsReplay) {
    std::vector<std::string> scenes;
    {
        // This world serves only to list the scenes. The inner block destroys it before the first
        // level's world is created.
        TestWorld probe;
        scenes = probe->scenes().sceneNames();
    }
    for (const std::string& level : scenes) {
        // Only names that begin with "Level " are played; other scenes have no replay to win with.
        if (level.rfind("Level ", 0) != 0) continue;
        SCOPED_TRACE(level);
        TestWorld tw;
        Replay replay;
        std::string error;
        // A replay that cannot be loaded ends the whole test here, while a level that is not won
        // is recorded and the loop goes on to the next.
        ASSERT_TRUE(Replay::Load(tw->assetRoot() + "/replays/" + level + ".json", replay, error)) << error;
        ASSERT_TRUE(tw.Load(level));
        ReplayDriver driver(tw.world());
        EXPECT_EQ(driver.Play(replay.pulls), GameState::Won);
    }
}

}  // namespace
}  // namespace vs::test
