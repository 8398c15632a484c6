#include <gtest/gtest.h>

#include "game/sling/Tomato.h"

#include "engine/core/Time.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/level/LevelManager.h"
#include "game/match/AdOffers.h"
#include "game/match/ReplayDriver.h"
#include "game/menu/GameController.h"
#include "engine/ui/Graphic.h"
#include "game/sling/Tomato.h"
#include "tests/scenarios/SlingFixture.h"
#include "tests/ui/UiTestSupport.h"

namespace vs::test {
namespace {

// Faults a new player meets in the first minute of the first two levels.
class PlayFixesTest : public SlingFixture {
protected:
    void Click(Vector2 screen) {
        input().InjectPointerDown(screen);
        tw.Step();
        input().InjectPointerUp(screen);
        tw.Step();
    }
    bool Launched(int i) { return BirdAt(i)->GetComponent<Bird>()->State() == BirdState::Thrown; }
};

TEST_F(PlayFixesTest, AClickWithoutAPullIsACancelledPullAndTheNextPullLaunches) {
    Open(2, true);
    BringBird();
    const Vector3 secondAt = BirdAt(1)->transform()->position();
    Click(Screen({-5.f, -1.82f}));
    tw.StepSeconds(2.f);
    EXPECT_EQ(sling->slingshotState, SlingshotState::Idle);
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Playing);
    EXPECT_EQ(sling->BirdToThrow.get(), BirdAt(0));
    EXPECT_EQ(BirdAt(1)->transform()->position(), secondAt) << "no next vegetable is brought";
    Pull({-6.2f, -2.3f});
    EXPECT_TRUE(Launched(0));
    EXPECT_GT(BirdAt(0)->GetComponent<Rigidbody2D>()->velocity().x, 1.f);
}

TEST_F(PlayFixesTest, TheMissingVegetableWarningIsLoggedOncePerWaitingVegetable) {
    Open(2, true);
    // Plain projectiles: the shipped tomato carries its ability behaviour.
    for (int i = 0; i < 2; ++i) tw->Destroy(BirdAt(i)->GetComponent<Tomato>());
    BringBird();
    tw.StepSeconds(2.f);
    const char* warning = "BirdToThrow nesnesinde geçerli bir sebze bileşeni yok!";
    EXPECT_EQ(tw.log().Count(warning), 1);
    Pull({-6.2f, -2.3f});
    ASSERT_TRUE(WaitForState(GameState::BirdMovingToSlingshot, 8.f));
    ASSERT_TRUE(WaitForState(GameState::Playing, 8.f));
    tw.StepSeconds(1.f);
    EXPECT_EQ(tw.log().Count(warning), 2);
}

// A vegetable destroyed before its turn, or on its way to the slingshot, is passed over; with none left the
// level is lost rather than stuck waiting.
TEST_F(PlayFixesTest, ADestroyedNextVegetableIsPassedOverOrTheLevelIsLost) {
    struct Case {
        const char* name;
        bool onItsWay;  // destroyed while it moves to the slingshot, not before
        int birds;
        GameState expected;
    };
    for (const Case& c : {Case{"before its turn", false, 3, GameState::Playing},
                          Case{"on its way", true, 3, GameState::Playing},
                          Case{"the last one", false, 2, GameState::Lost}}) {
        SCOPED_TRACE(c.name);
        Open(c.birds, true);
        BringBird();
        Ref<GameObject> second = BirdAt(1);
        if (!c.onItsWay) tw->Destroy(second.get());
        Pull({-6.2f, -2.3f});
        ASSERT_TRUE(WaitForState(GameState::BirdMovingToSlingshot, 8.f));
        if (c.onItsWay) {
            const Vector3 start = second->transform()->position();
            for (int i = 0; i < 600 && second->transform()->position() == start; ++i) tw.Step();
            ASSERT_NE(second->transform()->position(), start);
            tw->Destroy(second.get());
        }
        tw.StepSeconds(6.f);
        EXPECT_EQ(GameManager::CurrentGameState, c.expected);
        if (c.expected == GameState::Playing) {
            EXPECT_EQ(sling->BirdToThrow.get(), BirdAt(2));
        }
    }
}

// The shipped levels' interface, played through pointer input.
class LevelInterfaceFixesTest : public ::testing::Test {
protected:
    void TearDown() override { AdOffers::available = nullptr; }
    // Opens the first level and wins it with its shipped replay, or loses it with a weak lob for each of
    // its vegetables.
    GameState PlayLevel1(bool win) {
        if (!tw.Load("Level 1")) return GameState::Start;
        std::vector<ReplayStep> pulls = WeakLobs();
        if (win) {
            Replay replay;
            std::string error;
            if (!Replay::Load(tw->assetRoot() + "/replays/Level 1.json", replay, error)) {
                ADD_FAILURE() << error;
                return GameState::Start;
            }
            pulls = replay.pulls;
        }
        ReplayDriver driver(tw.world());
        return driver.Play(pulls);
    }
    // Lobs that land far short of the pigs, one for each vegetable of the loaded level.
    std::vector<ReplayStep> WeakLobs() {
        return std::vector<ReplayStep>(static_cast<size_t>(tw->FindObjectOfType<LevelManager>()->RemainingBirds()),
                                       ReplayStep{-0.4f, -0.1f});
    }
    GameObject* Child(const std::string& path) {
        Transform* t = tw->Find("Canvas")->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    void ClickControl(const std::string& path) {
        Rect r = Child(path)->GetComponent<RectTransform>()->ScreenRect();
        Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        auto& input = *tw->GetService<InputService>();
        input.InjectPointerDown(at);
        tw.Step();
        input.InjectPointerUp(at);
        tw.Step();
    }
    TestWorld tw;
};

TEST_F(LevelInterfaceFixesTest, OnceLostThePauseButtonCannotReachTheFreeRestart) {
    ASSERT_EQ(PlayLevel1(false), GameState::Lost);
    EXPECT_FALSE(Child("Hud/PauseButton")->GetComponent<Button>()->interactable);
    ClickControl("Hud/PauseButton");
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(Child("PauseMenu")->activeSelf());
}

// Esc goes through the same buttons as a click: it pauses and resumes, but not once the level is lost.
TEST_F(LevelInterfaceFixesTest, EscTogglesThePauseUntilTheLevelIsLost) {
    ASSERT_TRUE(tw.Load("Level 1"));
    tw.Step();
    auto& input = *tw->GetService<InputService>();
    input.InjectBack();
    tw.Step();
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(Child("PauseMenu")->activeSelf());
    input.InjectBack();
    tw.Step();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(Child("PauseMenu")->activeSelf());
    ReplayDriver driver(tw.world());
    ASSERT_EQ(driver.Play(WeakLobs()), GameState::Lost);
    input.InjectBack();
    tw.Step();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(Child("PauseMenu")->activeSelf());
}

TEST_F(LevelInterfaceFixesTest, AdButtonsStayHiddenWhileNoAdNetworkIsAvailable) {
    for (bool adsAvailable : {false, true}) {
        SCOPED_TRACE(adsAvailable);
        AdOffers::available = [adsAvailable] { return adsAvailable; };
        ASSERT_EQ(PlayLevel1(true), GameState::Won);
        EXPECT_EQ(Child("NotEnoughCoinsPanel/Panel/WatchAdButton")->activeSelf(), adsAvailable);
        tw.StepSeconds(5.f);  // past the offer at 8 s left of the 12 s countdown
        EXPECT_EQ(Child("AdOfferPanel")->activeSelf(), adsAvailable);
    }
}

TEST_F(LevelInterfaceFixesTest, LeavingAWonLevelAtOnceStillPaysTheBonusCoinFlight) {
    ASSERT_EQ(PlayLevel1(true), GameState::Won);
    tw.Step();
    const int settled = SaveStore::Instance().GetInt("Coins");  // level and bird-bonus coins
    ClickControl("WinPanel/Panel/NextButton");  // hands the button its skip listener
    ClickControl("WinPanel/Panel/NextButton");
    tw.Step();
    ASSERT_EQ(tw->scenes().activeName(), "Level 2");
    EXPECT_EQ(SaveStore::Instance().GetInt("Coins"), settled + 5);
    tw.StepSeconds(5.f);
    EXPECT_EQ(SaveStore::Instance().GetInt("Coins"), settled + 5);
}

// While the bonus panel shows, on a phone held either way and on a desktop: the count-up, the bonus panel,
// the countdown and the win panel's buttons are each the topmost thing where they are drawn, and a click
// on the bonus panel stays on it.
TEST_F(LevelInterfaceFixesTest, TheLevelEndShowsBonusCountUpCountdownAndButtonsAtOnce) {
    struct Size {
        int width, height;
    };
    // Won once, at the replay's own screen size (its pointer path is in pixels and the world's random draws
    // carry on from run to run), then shown on each size: the end screen lays itself out again when the
    // screen changes, as it does when a phone turns.
    ASSERT_EQ(PlayLevel1(true), GameState::Won);
    tw.StepSeconds(1.f);
    // Upright the turn-the-phone card covers it all; the end screen under it must still lay itself out.
    tw->Find("TurnPhoneCanvas")->SetActive(false);
    for (Size size : {Size{1280, 720}, Size{390, 844}, Size{844, 390}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        ScreenSizeScope screen(size.width, size.height);
        tw.StepSeconds(0.1f);
        ASSERT_NE(Child("BonusCount"), nullptr);
        ASSERT_TRUE(Child("BonusPanel/Panel")->activeInHierarchy());
        ASSERT_TRUE(Child("BonusCount")->activeInHierarchy());
        EventSystem& events = *EventSystem::Current();
        auto centre = [&](const std::string& path) {
            Rect r = Child(path)->GetComponent<RectTransform>()->ScreenRect();
            return Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        };
        auto topAt = [&](const std::string& path) {
            Graphic* top = events.RaycastTop(centre(path));
            return top ? top->gameObject() : nullptr;
        };
        EXPECT_EQ(topAt("BonusCount"), Child("BonusCount"));
        EXPECT_EQ(topAt("CountdownText"), Child("CountdownText"));
        const Rect bonus = Child("BonusPanel/Panel")->GetComponent<RectTransform>()->ScreenRect();
        for (const char* button : {"WinPanel/Panel/NextButton", "WinPanel/Panel/MenuButton"}) {
            EXPECT_EQ(events.ControlAt(centre(button)), Child(button)->GetComponent<Button>()) << button;
            const Rect r = Child(button)->GetComponent<RectTransform>()->ScreenRect();
            const bool covered = r.x < bonus.x + bonus.width && bonus.x < r.x + r.width &&
                                 r.y < bonus.y + bonus.height && bonus.y < r.y + r.height;
            EXPECT_FALSE(covered) << button << " is under the bonus panel";
        }
        GameObject* hit = topAt("BonusPanel/Panel");
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit->transform() == Child("BonusPanel/Panel")->transform() ||
                    hit->transform()->parent() == Child("BonusPanel/Panel")->transform())
            << hit->name;
        EXPECT_EQ(events.ControlAt(centre("BonusPanel/Panel")), nullptr);
    }
}

// The frame in which a reload lands is drawn at once: it must show the level set up, not the raw scene file.
TEST_F(LevelInterfaceFixesTest, TheFirstDrawnFrameOfAReloadedLevelShowsItsSetUp) {
    SaveStore::Instance().SetInt("Coins", 7);
    ASSERT_TRUE(tw.Load("Level 1"));
    tw.Step(30);
    Ref<GameObject> oldManager = tw->FindObjectOfType<GameManager>()->gameObject();
    tw->FindObjectOfType<GameController>()->RestartGame();
    tw.Step();
    ASSERT_FALSE(oldManager);
    EXPECT_FALSE(Child("AdOfferPanel")->activeSelf());
    EXPECT_FALSE(Child("WinPanel")->activeSelf());
    EXPECT_FALSE(Child("NotEnoughCoinsPanel")->activeSelf());
    EXPECT_NE(Child("Hud/CoinText")->GetComponent<Text>()->text.find('7'), std::string::npos);
}

}  // namespace
}  // namespace vs::test
