#include <gtest/gtest.h>

#include <filesystem>

#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/editor/CustomLevelPlay.h"
#include "game/editor/EditorLevel.h"
#include "game/level/LevelManager.h"
#include "game/match/GameManager.h"
#include "game/menu/GameController.h"
#include "game/match/ReplayDriver.h"
#include "game/match/StandStill.h"
#include "game/progress/ScoreManager.h"
#include "tests/editor/EditorFiles.h"
#include "tests/support/TestWorld.h"

namespace vs::test {
namespace {

namespace fs = std::filesystem;
using Origin = CustomLevelPlay::Origin;

constexpr float kGround = -4.f;

// One frail-enough pig on the ground, a tomato's flat throw away.
std::string PigOnTheGround(const std::string& root) {
    EditorLevel level;
    level.SetQueue({"Tomato", "Tomato", "Tomato"});
    level.Add(root, "Pig", {4.f, kGround + 0.395f});
    return level.ToSceneText(root);
}

const ReplayStep kFlatThrow{-1.2f, 0.f};  // hits the pig above
const ReplayStep kWeakLob{-0.4f, -0.1f};  // lands far short of it

class CustomLevelPlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A player well into the game, with records, coins and a level in hand.
        SaveStore::Open(dir_ / "save.json");
        SaveStore& store = SaveStore::Instance();
        store.SetInt("Coins", 40);
        store.SetInt("levelReached", 4);
        store.SetInt("CurrentLevel", 5);
        store.SetInt("Level1_HighScore", 1234);
        store.SetInt("Level1_CurrentScore", 1000);
        store.SetInt("VibrationEnabled", 1);  // a setting the slingshot writes down on every level
        ASSERT_TRUE(store.Save());
        saved_ = ReadFile(dir_ / "save.json");
        ASSERT_FALSE(saved_.empty());
    }
    void TearDown() override { SaveStore::Open({}); }

    // Nothing of the progress moved: not in memory, not on disk.
    void ExpectProgressUntouched() {
        if (SaveStore::Instance().HasUnsavedChanges()) {
            SaveStore::Instance().Save();
            ADD_FAILURE() << ReadFile(dir_ / "save.json");
        }
        EXPECT_FALSE(SaveStore::Instance().HasUnsavedChanges());
        EXPECT_EQ(ReadFile(dir_ / "save.json"), saved_);
    }
    GameObject* Panel(const std::string& path) {
        Transform* t = tw->Find("Canvas")->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    void Start(Origin origin) {
        std::string error;
        ASSERT_TRUE(CustomLevelPlay::Start(tw.world(), "pig", PigOnTheGround(tw->assetRoot()), origin, &error)) << error;
        tw.Step();
        ASSERT_TRUE(CustomLevelPlay::Active(tw.world()));
    }

    TestFolder folder_;
    const fs::path& dir_ = folder_.path();
    std::string saved_;
    TestWorld tw;
};

TEST_F(CustomLevelPlayTest, AWonCustomLevelChangesNoProgressAndLeadsBackToMyLevels) {
    Start(Origin::MyLevels);
    ReplayDriver driver(tw.world());
    ASSERT_EQ(driver.Play({kFlatThrow}), GameState::Won);
    tw.Step();
    EXPECT_TRUE(Panel("WinPanel")->activeSelf());
    EXPECT_GT(tw->FindObjectOfType<ScoreManager>()->currentScore, 0);  // the score shows, and is not kept
    EXPECT_TRUE(tw.log().Contains("Calculated Bonus: 2000 (Birds: 2, Multiplier: 1)"));
    // The whole countdown, bonus flight and all; then back to the page of the player's levels.
    tw.StepSeconds(13.f);
    EXPECT_EQ(tw->scenes().activeName(), CustomLevelPlay::kMyLevelsScene);
    EXPECT_FALSE(CustomLevelPlay::Active(tw.world()));
    // The page took the way back as it arrived, and opened.
    tw.Step();
    Origin back{};
    EXPECT_FALSE(CustomLevelPlay::TakeReturn(&back));
    GameObject* page = tw->Find("Canvas")->transform()->Find("MyLevelsPanel")->gameObject();
    EXPECT_TRUE(page->activeSelf());
    ExpectProgressUntouched();
    EXPECT_EQ(SaveStore::Instance().GetInt("Coins"), 40);
}

TEST_F(CustomLevelPlayTest, ALostCustomLevelRestartsFreeAndItsMenuLeadsBackToTheEditor) {
    Start(Origin::Editor);
    const std::string scene = tw->scenes().activeName();
    ReplayDriver driver(tw.world());
    ASSERT_EQ(driver.Play({kWeakLob, kWeakLob, kWeakLob}), GameState::Lost);
    tw.StepSeconds(5.f);
    ASSERT_TRUE(Panel("LosePanel")->activeSelf());
    EXPECT_EQ(Panel("LosePanel/Panel/RestartButton/Label")->GetComponent<Text>()->text, "Restart");
    Panel("LosePanel/Panel/RestartButton")->GetComponent<Button>()->onClick.Invoke();
    tw.Step();
    EXPECT_EQ(tw->scenes().activeName(), scene);  // the same level again, from its text
    EXPECT_TRUE(CustomLevelPlay::Active(tw.world()));
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Start);
    EXPECT_EQ(tw->FindObjectOfType<LevelManager>()->RemainingBirds(), 3);
    ExpectProgressUntouched();  // no 5-coin fee

    tw->FindObjectOfType<GameManager>()->ReturnToMainMenu();
    tw.Step();
    EXPECT_FALSE(CustomLevelPlay::Active(tw.world()));
    // The editor took the way back as it arrived.
    EXPECT_EQ(tw->scenes().activeName(), CustomLevelPlay::kEditorScene);
    Origin back{};
    EXPECT_FALSE(CustomLevelPlay::TakeReturn(&back));
    ExpectProgressUntouched();

    // A shipped level played afterwards keeps its records as ever.
    ASSERT_TRUE(tw.Load("Level 1"));
    tw.Step();
    EXPECT_FALSE(CustomLevelPlay::Active(tw.world()));
    EXPECT_EQ(SaveStore::Instance().GetInt("CurrentLevel"), 3);
}

// The pause menu's restart and main-menu buttons know a level that has no file to load again.
TEST_F(CustomLevelPlayTest, ThePauseMenuRestartsTheCustomLevelAndLeadsBackToMyLevels) {
    Start(Origin::MyLevels);
    const std::string scene = tw->scenes().activeName();
    ReplayDriver driver(tw.world());
    ASSERT_TRUE(driver.PlayThrows({kWeakLob}));
    ASSERT_TRUE(driver.WaitForThrowable(1200));
    EXPECT_EQ(tw->FindObjectOfType<LevelManager>()->RemainingBirds(), 2);
    tw->FindObjectOfType<GameController>()->PauseGame();
    tw->FindObjectOfType<GameController>()->RestartGame();
    tw.Step();
    EXPECT_EQ(tw->scenes().activeName(), scene);
    EXPECT_EQ(tw->FindObjectOfType<LevelManager>()->RemainingBirds(), 3);
    tw->FindObjectOfType<GameController>()->LoadMainMenu();
    tw.Step();
    EXPECT_EQ(tw->scenes().activeName(), CustomLevelPlay::kMyLevelsScene);
    // The page took the way back as it arrived, and opened.
    tw.Step();
    Origin back{};
    EXPECT_FALSE(CustomLevelPlay::TakeReturn(&back));
    EXPECT_TRUE(tw->Find("Canvas")->transform()->Find("MyLevelsPanel")->gameObject()->activeSelf());
    ExpectProgressUntouched();
}

// A text that is no editor level is refused before anything loads.
TEST_F(CustomLevelPlayTest, AStartRefusesTextThatIsNoEditorLevel) {
    std::string error;
    EXPECT_FALSE(CustomLevelPlay::Start(tw.world(), "x", "{\"objects\": []}", Origin::MyLevels, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(CustomLevelPlay::Start(tw.world(), "x", ReadFile(tw->assetRoot() + "/scenes/Level 1.json"),
                                        Origin::MyLevels, &error));
    EXPECT_FALSE(tw->scenes().HasPendingLoad());
}

// Pieces dropped by snapping onto what is below stand still in the generated scene: nothing slides, chips
// or topples before the first throw.
TEST_F(CustomLevelPlayTest, ASnappedLayoutStandsStillForTenSeconds) {
    const std::string root = tw->assetRoot();
    EditorLevel level;
    level.SetWorld("snow");
    auto drop = [&](const char* palette, float x, float rotation = 0.f) {
        const int id = level.Add(root, palette, {x, 8.f}, rotation);
        ASSERT_NE(id, 0) << palette;
        level.Move(id, SnapOntoBelow(root, level.document(), *level.Find(id), id));
    };
    drop("FarmitemCrate", 6.f);
    drop("FarmitemCrate", 7.6f);
    drop("BrickWood", 6.8f);
    drop("Pig", 6.8f);
    drop("BrickStone", 10.f);
    drop("SnowBlock", 10.f);
    drop("Bucket", 10.f);
    drop("Kafes", 12.f);
    drop("FarmitemHayBale", 14.f);
    drop("BrickIce", 16.f, 90.f);
    drop("Pig", 18.f);
    drop("Swing", 21.f);
    std::string error;
    const std::string text = level.ToSceneText(root, &error);
    ASSERT_FALSE(text.empty()) << error;
    ASSERT_TRUE(CustomLevelPlay::Start(tw.world(), "", text, Origin::Editor, &error)) << error;
    tw.Step();
    const StandStillResult still = StandStillWatch(tw.world(), 0.02f).Run();
    // every piece and the swing's seat, which the game's check watches too; not its frame, which is scenery
    ASSERT_EQ(still.watched, 12);
    for (const PieceMotion& m : still.faults) {
        ADD_FAILURE() << m.piece << " " << PieceFaultName(m.fault) << ": " << m.moved << " m, health "
                      << m.healthBefore << " -> " << m.healthAfter;
    }
    ExpectProgressUntouched();
}

}  // namespace
}  // namespace vs::test
