/*
 * Loads small JSON scenes into a headless world and checks what pausing, leaving a level, going
 * back and completing a level set do to the clock, the sound, the log and the saved progress. A
 * test puts a level in place with LoadLevel, which also steps one frame, then calls the
 * component's methods directly. Effects on time, audio and progress are read straight after the
 * call, while a scene change is read only after a further Step. The clock and the listener's pause
 * are static state that several tests share, so both are checked by value after each way out of a
 * pause.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Time.h"
#include "game/menu/BackButton.h"
#include "game/menu/GameController.h"
#include "game/menu/GameSet.h"
#include "tests/menu/MenuAssets.h"
#include "tests/progress/ProgressFixture.h"

namespace vs::test {
namespace {

// The run-time pause of a level: the controller with its pause menu, click sound and music.
const char* kPauseScene = R"({"objects": [
  {"id": "menu", "name": "PauseMenu", "active": false},
  {"id": "click", "name": "Click",
   "components": [{"type": "AudioSource", "clip": "audio/button_click.wav", "playOnAwake": false}]},
  {"id": "music", "name": "Music",
   "components": [{"type": "AudioSource", "clip": "audio/music_meadow.wav", "loop": true}]},
  {"name": "Controller", "components": [{"type": "GameController", "pauseMenuUI": "#menu",
                                          "buttonClickSound": "#click",
                                          "backgroundMusic": "#music"}]}
]})";

// Waits half a second of game time and half a second of real time side by side.
class WaitProbe final : public Behaviour {
  public:
    bool gameTimeDone = false;
    bool realTimeDone = false;
    void Start() override {
        // Both waits start in the same frame, so only a stopped game clock can make them finish
        // apart.
        StartRoutine(GameWait());
        StartRoutine(RealWait());
    }

  private:
    Routine GameWait() {
        co_await WaitForSeconds(0.5f);
        gameTimeDone = true;
    }
    Routine RealWait() {
        co_await WaitForSecondsRealtime(0.5f);
        realTimeDone = true;
    }
};

class MenuTest : public ::testing::Test {
  protected:
    MenuTest() : w(assets.path()) {}
    // A failed ASSERT here returns from this helper only: the step is skipped, but the calling
    // test runs on.
    void LoadLevel(const std::string& json, const std::string& scene = "Level 2") {
        ASSERT_TRUE(w.tw.LoadText(json, scene));
        w.tw.Step();
    }
    // Looks for a marker object inside the scene, such as "In MainMenu", which shows that the
    // contents were loaded and not just the active name changed.
    bool In(const std::string& scene) { return w.tw->Find("In " + scene) != nullptr; }

    // Must stay declared above w: members are built in declaration order, and w takes its path
    // from assets in the constructor. Destruction runs in reverse, so the assets also outlast the
    // world.
    MenuAssets assets;
    ProgressWorld w;
};

TEST_F(MenuTest, PausingTwiceResumesTimeAudioAndMenu) {
    LoadLevel(kPauseScene);
    GameController& controller = *GameController::Instance;
    AudioSource* click = w.Get<AudioSource>("Click");
    Ref<GameObject> menu = controller.pauseMenuUI;

    controller.PauseGame();
    EXPECT_TRUE(controller.isPaused());
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_TRUE(click->isPlaying());

    // The same call works as a toggle, so this one must undo all four effects checked above.
    controller.PauseGame();
    EXPECT_FALSE(controller.isPaused());
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_EQ(w.tw.log().Count("ButtonClickSound atanmamış!"), 0);
}

TEST_F(MenuTest, ResumeClearsAPauseSetElsewhereAndAMissingClickOnlyWarns) {
    LoadLevel(R"({"objects": [{"name": "Controller", "components": [{"type": "GameController"}]}]})");
    Time::SetTimeScale(0.f);        // a tutorial stopped the clock
    AudioListener::SetPause(true);  // an ad paused the sound
    // This controller never paused anything and has no menu, click or music set. The resume must
    // therefore write the clock and the sound whatever its own state is, and cope with the unset
    // references.
    GameController::Instance->ResumeGame();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(w.tw.log().Count("ButtonClickSound atanmamış!"), 1);
}

TEST_F(MenuTest, PauseStopsGameTimeWaitsButNotRealTimeOnes) {
    LoadLevel(kPauseScene);
    WaitProbe* probe = w.tw->CreateGameObject("Probe")->AddComponent<WaitProbe>();
    // Runs the probe's Start before the pause, so both waits are already pending when the clock
    // stops.
    w.tw.Step();
    GameController::Instance->PauseGame();
    // One second is twice the length of either wait, so a game-time wait that is still open can
    // only be held by the pause.
    w.tw.StepSeconds(1.f);
    EXPECT_TRUE(probe->realTimeDone);
    EXPECT_FALSE(probe->gameTimeDone);
    GameController::Instance->PauseGame();
    // Longer than the full 0.5 s, so the held wait finishes however little of it had passed before
    // the pause.
    w.tw.StepSeconds(0.6f);
    EXPECT_TRUE(probe->gameTimeDone);
}

TEST_F(MenuTest, LeavingOrRestartingAfterAPauseStartsTheNextSceneRunning) {
    struct Case {
        // A member pointer lets one loop body drive all three ways out of a level.
        void (GameController::*leave)();
        std::string scene;
    };
    for (Case c : {Case{&GameController::LoadMainMenu, "MainMenu"},
                   Case{&GameController::LoadUpgerademenu, "Fruits 1"},
                   Case{&GameController::RestartGame, "Level 2"}}) {
        SCOPED_TRACE(c.scene);
        LoadLevel(kPauseScene);
        GameController& controller = *GameController::Instance;
        AudioSource* music = w.Get<AudioSource>("Music");
        // Moves the music off zero first; otherwise the check below that it starts over would pass
        // without a restart.
        w.tw.StepSeconds(0.5f);
        EXPECT_GT(music->time(), 0.f);
        controller.PauseGame();
        (controller.*c.leave)();
        // Read before the next Step, so the leaving call itself has to restore time and sound, not
        // the scene load.
        EXPECT_EQ(Time::timeScale(), 1.f);
        EXPECT_FALSE(AudioListener::pause());
        if (c.scene == "Level 2") {
            EXPECT_EQ(music->time(), 0.f);  // the music starts over
            EXPECT_TRUE(music->isPlaying());
        }
        w.tw.Step();
        EXPECT_EQ(w.tw->scenes().activeName(), c.scene);
        EXPECT_TRUE(In(c.scene));
        // The controller went away with its scene, and the static handle must then test false.
        EXPECT_FALSE(GameController::Instance);
    }
}

TEST_F(MenuTest, ASecondControllerRemovesItsWholeObject) {
    LoadLevel(kPauseScene);
    Ref<GameController> first = GameController::Instance;
    GameObject* second = w.tw->CreateGameObject("Second");
    second->AddComponent<GameController>();
    // The raw pointer must not be used after the step below; the Ref tells whether the object
    // still exists.
    Ref<GameObject> secondRef = second;
    w.tw.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(GameController::Instance == first.get());
}

TEST_F(MenuTest, BackButtonLoadsThePreviousBuildIndexExceptOnTheFirstScene) {
    const char* scene = R"({"objects": [{"name": "Back", "components": [{"type": "BackButton"}]}]})";
    LoadLevel(scene, "MainMenu");
    w.Get<BackButton>("Back")->GoToPreviousScene();
    w.tw.Step();
    EXPECT_TRUE(w.tw.log().Contains("Bu sahneden daha önceki bir sahne yok!"));
    EXPECT_EQ(w.tw->scenes().activeName(), "MainMenu");

    // Level 1 is build index 3, so one step back is index 2, Fruits 1.
    LoadLevel(scene, "Level 1");
    w.Get<BackButton>("Back")->GoToPreviousScene();
    w.tw.Step();
    EXPECT_EQ(w.tw->scenes().activeName(), "Fruits 1");
}

// Level k is build index k + 2; the level set unlocks by build index all the same.
TEST_F(MenuTest, GameSetUnlocksByBuildIndexOnceAndLoadsTheNextScene) {
    struct Case {
        std::string scene;
        int reached;
        int after;
        std::string next;
    };
    const char* level =
        R"({"objects": [{"id": "score", "name": "ScoreLine", "components": [{"type": "Text"}]},
        {"name": "Set", "components": [{"type": "GameSet", "scoreText": "#score"}]}]})";
    // Level 3 has build index 5, so completing it unlocks 6: a stored 3 or 5 becomes 6, while 7 is
    // already higher and stays. Level 4 has index 6 and unlocks 7; with no level after it, the
    // main menu follows.
    for (Case c : {Case{"Level 3", 3, 6, "Level 4"}, Case{"Level 3", 7, 7, "Level 4"},
                   Case{"Level 3", 5, 6, "Level 4"}, Case{"Level 4", 3, 7, "MainMenu"}}) {
        SCOPED_TRACE(::testing::Message() << c.scene << " " << c.reached);
        w.store().SetInt("levelReached", c.reached);
        w.store().Save();
        LoadLevel(level, c.scene);
        // The cases share one world and log, so the count below must start from nothing.
        w.tw.log().Clear();
        GameSet& set = *GameSet::instance;
        EXPECT_EQ(w.TextOf("ScoreLine"), "Score: 0");
        set.AddScore(60);
        EXPECT_FALSE(set.isLevelCompleted());
        set.AddScore(40);  // exactly the threshold
        EXPECT_TRUE(set.isLevelCompleted());
        EXPECT_EQ(w.TextOf("ScoreLine"), "Score: 100");
        EXPECT_EQ(w.Durable("levelReached"), c.after);
        w.store().SetInt("levelReached", 1);  // a second completion would raise it again
        // The set is still alive because the scene change waits for the Step below. The score goes
        // on counting, 100 + 50, but the unlock must not run again.
        set.AddScore(50);
        EXPECT_EQ(set.score, 150);
        EXPECT_EQ(w.store().GetInt("levelReached"), 1);
        EXPECT_EQ(w.tw.log().Count("Tüm leveller tamamlandı!"), c.next == "MainMenu" ? 1 : 0);
        w.tw.Step();
        EXPECT_EQ(w.tw->scenes().activeName(), c.next);
    }
}

TEST_F(MenuTest, GameSetResetErasesAndSavesAllProgressThenShowsTheMainMenu) {
    LoadLevel(R"({"objects": [{"id": "over", "name": "GameOverPanel", "active": false},
        {"name": "Set", "components": [{"type": "GameSet", "gameOverPanel": "#over"}]}]})");
    GameSet& set = *GameSet::instance;
    set.GameOver();
    EXPECT_NE(w.tw->Find("GameOverPanel"), nullptr);

    w.store().SetInt("Coins", 40);
    w.store().SetInt("levelReached", 4);
    // Puts both keys into the saved data first, so that their absence after the reset proves an
    // erase that was itself saved.
    w.store().Save();
    set.ResetGame();
    EXPECT_FALSE(w.store().HasKey("Coins"));
    EXPECT_FALSE(w.DurableHas("Coins"));
    EXPECT_FALSE(w.DurableHas("levelReached"));
    w.tw.Step();
    EXPECT_EQ(w.tw->scenes().activeName(), "MainMenu");
}

}  // namespace
}  // namespace vs::test
