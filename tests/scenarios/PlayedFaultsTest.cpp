#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/camera/CameraPinchToZoom.h"
#include "game/progress/PopScore.h"
#include "engine/localization/LocalizedText.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"
#include "game/match/AdOffers.h"
#include "game/match/GameManager.h"
#include "game/match/ReplayDriver.h"
#include "game/progress/UpgradeButton.h"
#include "game/sling/ISpecialAbility.h"
#include "game/sling/TouchController.h"
#include "tests/support/TestWorld.h"
#include "tests/ui/UiTestSupport.h"

namespace vs::test {
namespace {

// The shipped scenes played through pointer and Back input, the way a player meets them.
class PlayedFaultsTest : public ::testing::Test {
protected:
    void TearDown() override { AdOffers::available = nullptr; }
    GameObject* Child(const std::string& path) {
        GameObject* canvas = tw->Find("Canvas");
        Transform* t = canvas ? canvas->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    Vector2 Centre(const std::string& path) {
        GameObject* control = Child(path);
        EXPECT_NE(control, nullptr) << path;
        if (!control) return {};
        Rect r = control->GetComponent<RectTransform>()->ScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    InputService& input() { return *tw->GetService<InputService>(); }
    void Click(const std::string& path) {
        Vector2 at = Centre(path);
        input().InjectPointerDown(at);
        tw.Step();
        input().InjectPointerUp(at);
        tw.Step();
    }
    void Back() {
        input().InjectBack();
        tw.Step();
    }
    const std::string& Scene() { return tw->scenes().activeName(); }
    bool Interactable(const std::string& path) {
        GameObject* control = Child(path);
        return control && control->GetComponent<Button>()->IsInteractable();
    }
    // Steps until the control can be pressed; false when `seconds` pass first.
    bool WaitForInteractable(const std::string& path, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f) && !Interactable(path); ++i) tw.Step();
        return Interactable(path);
    }
    std::string TextOf(const std::string& path) {
        GameObject* label = Child(path);
        return label ? label->GetComponent<Text>()->text : std::string("<missing " + path + ">");
    }
    int Coins() { return SaveStore::Instance().GetInt("Coins", 0); }
    GameState PlayLevel1(bool win) {
        if (!tw.Load("Level 1")) return GameState::Start;
        ReplayDriver driver(tw.world());
        if (!win) {
            const int birds = tw->FindObjectOfType<LevelManager>()->RemainingBirds();
            return driver.Play(std::vector<ReplayStep>(static_cast<size_t>(birds), ReplayStep{-0.4f, -0.1f}));
        }
        Replay replay;
        std::string error;
        if (!Replay::Load(tw->assetRoot() + "/replays/Level 1.json", replay, error)) {
            ADD_FAILURE() << error;
            return GameState::Start;
        }
        return driver.Play(replay.pulls);
    }
    // Presses an offer's watch button and lets the ad play to its end; returns the coins it paid. While the
    // ad is open the game stays silent.
    int WatchAd(const std::string& button) {
        const int before = Coins();
        Click(button);
        bool heardDuringAd = false;
        for (int i = 0; i < 60 * 5; ++i) {
            tw.Step();
            heardDuringAd = heardDuringAd || !AudioListener::pause();
        }
        EXPECT_FALSE(heardDuringAd) << "the game's sound came back while the ad was open";
        tw.StepSeconds(4.f);  // closed, the coins flown and counted
        EXPECT_FALSE(AudioListener::pause());
        return Coins() - before;
    }
    // The number an offer's label states.
    static bool States(const std::string& label, int coins) {
        return label.find(std::to_string(coins)) != std::string::npos;
    }
    std::string CoinCaption() { return Localization::Instance().Get("MyStringTable", "Coins"); }

    TestWorld tw;
};

// Closing the settings after a language change must not open the buttons that progress has not unlocked.
TEST_F(PlayedFaultsTest, ALanguageChangeLeavesTheLockedMenuButtonsLocked) {
    ASSERT_TRUE(tw.Load("MainMenu"));  // fresh progress: Continue, Website and Credits are locked
    tw.Step(2);
    Click("SettingsButton");
    tw.StepSeconds(0.4f);
    Click("SettingsPanel/Panel/GermanButton");
    Click("SettingsPanel/Panel/CloseButton");
    tw.StepSeconds(0.4f);
    EXPECT_TRUE(Child("PlayButton")->GetComponent<Button>()->interactable);
    EXPECT_TRUE(Child("ShopButton")->GetComponent<Button>()->interactable);
    for (const char* locked : {"ContinueButton", "WebsiteButton", "CreditsButton"}) {
        EXPECT_FALSE(Child(locked)->GetComponent<Button>()->interactable) << locked;
    }
    Click("ContinueButton");
    tw.Step();
    EXPECT_EQ(Scene(), "MainMenu");
}

// A tile's press and release with Back in the release's frame: the paid level is entered, not the menu.
TEST_F(PlayedFaultsTest, BackInTheFrameOfAPaidLevelTapNeitherTakesTheFeeNorStaysOut) {
    SaveStore::Instance().SetInt("Coins", 5);
    SaveStore::Instance().SetInt("levelReached", 3);
    ASSERT_TRUE(tw.Load("GameScene"));
    tw.Step(2);
    const Vector2 tile = Centre("Page1/Level2Button");
    input().InjectPointerDown(tile);
    tw.Step();
    input().InjectPointerUp(tile);
    input().InjectBack();
    tw.Step();
    tw.Step();
    EXPECT_EQ(Scene(), "Level 2");
    EXPECT_EQ(SaveStore::Instance().GetInt("Coins"), 0);
    EXPECT_EQ(SaveStore::Instance().GetInt("CurrentLevel", -1), 4);
}

// The shop reached from a level's pause menu leads back to that level, by its button and by Back; Back on
// its not-enough-coins panel closes only the panel. Reached from the main menu it still leads there.
TEST_F(PlayedFaultsTest, TheShopOpenedFromThePauseMenuLeadsBackToTheLevel) {
    enum class Way { Button, BackKey, BackKeyPastPanel };
    for (Way way : {Way::Button, Way::BackKey, Way::BackKeyPastPanel}) {
        SCOPED_TRACE(static_cast<int>(way));
        ASSERT_TRUE(tw.Load("Level 3"));
        tw.Step(2);
        Click("Hud/PauseButton");
        ASSERT_EQ(Time::timeScale(), 0.f);
        Click("PauseMenu/Panel/ShopButton");
        tw.Step();
        ASSERT_EQ(Scene(), "Fruits 1");
        EXPECT_EQ(Time::timeScale(), 1.f);
        if (way == Way::BackKeyPastPanel) {
            tw->FindObjectOfType<UpgradeButton>()->OnUpgradeClicked();  // no coins: the panel opens
            tw.Step();
            ASSERT_TRUE(Child("NotEnoughCoinsPanel")->activeInHierarchy());
            Back();
            tw.Step();
            EXPECT_EQ(Scene(), "Fruits 1");
            EXPECT_FALSE(Child("NotEnoughCoinsPanel")->activeInHierarchy());
        }
        if (way == Way::Button) Click("BackButton");
        else Back();
        tw.Step();
        EXPECT_EQ(Scene(), "Level 3");
    }
    ASSERT_TRUE(tw.Load("MainMenu"));
    tw.Step(2);
    Click("ShopButton");
    tw.Step(2);
    ASSERT_EQ(Scene(), "Fruits 1");
    Click("BackButton");
    tw.Step();
    EXPECT_EQ(Scene(), "MainMenu");
}

// A tap on the pause button while a vegetable flies only pauses; a tap elsewhere, or the ability button,
// fires the ability.
TEST_F(PlayedFaultsTest, ATapOnAControlBelongsToThatControlAlone) {
    struct Case {
        const char* name;
        const char* control;  // null: a tap on the sky
        bool fires;
        bool pauses;
    };
    for (const Case& c : {Case{"pause button", "Hud/PauseButton", false, true},
                          Case{"ability button", "Hud/AbilityButton", true, false},
                          Case{"sky", nullptr, true, false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(tw.Load("Level 1"));
        ReplayDriver driver(tw.world());
        ASSERT_TRUE(driver.WaitForThrowable(600));
        driver.Throw({-1.2f, -0.6f});
        tw.StepSeconds(0.2f);
        TouchController* touch = tw->FindObjectOfType<TouchController>();
        ASSERT_TRUE(touch->isArmed());
        Ref<GameObject> bird = touch->launched();
        ASSERT_NE(bird->GetComponent<ISpecialAbility>(), nullptr);
        ASSERT_FALSE(bird->GetComponent<ISpecialAbility>()->IsAbilityUsed());
        if (c.control) {
            Click(c.control);
        } else {
            driver.TapAfterRelease(0.f);
            tw.Step();
        }
        // The tomato's burst removes it.
        const bool fired = !bird || bird->isDestroying() || bird->GetComponent<ISpecialAbility>()->IsAbilityUsed();
        EXPECT_EQ(fired, c.fires);
        EXPECT_EQ(Time::timeScale() == 0.f, c.pauses);
        Time::SetTimeScale(1.f);
    }
}

// In a level: the level-end offer (network A's rewarded interstitial) and the lose panel's not-enough-coins
// panel (network B's rewarded video) pay what they state, and the counter shows it in the player's language.
TEST_F(PlayedFaultsTest, LevelAdOffersPayWhatTheyStateAndTheCounterKeepsTheLanguage) {
    AdOffers::available = [] { return true; };
    Localization::Instance().SelectLanguageByName("Turkish");
    ASSERT_EQ(PlayLevel1(true), GameState::Won);
    for (int i = 0; i < 60 * 6 && !Child("AdOfferPanel")->activeInHierarchy(); ++i) tw.Step();
    tw.StepSeconds(1.f);  // grown in, and the fresh ad's own countdown begun
    ASSERT_TRUE(WaitForInteractable("AdOfferPanel/Panel/WatchAdButton", 6.f));
    const std::string offer = TextOf("AdOfferPanel/Panel/Title");
    const int paid = WatchAd("AdOfferPanel/Panel/WatchAdButton");
    EXPECT_GT(paid, 0);
    EXPECT_TRUE(States(offer, paid)) << offer << " paid " << paid;

    SaveStore::Instance().SetInt("Coins", 0);
    ASSERT_EQ(PlayLevel1(false), GameState::Lost);
    ASSERT_TRUE(WaitForInteractable("LosePanel/Panel/RestartButton", 8.f));
    Click("LosePanel/Panel/RestartButton");  // 0 coins: the not-enough-coins panel
    tw.StepSeconds(0.6f);
    ASSERT_TRUE(Interactable("NotEnoughCoinsPanel/Panel/WatchAdButton"));
    const std::string watch = TextOf("NotEnoughCoinsPanel/Panel/WatchAdButton/Label");
    const int paidB = WatchAd("NotEnoughCoinsPanel/Panel/WatchAdButton");
    EXPECT_GT(paidB, 0);
    EXPECT_TRUE(States(watch, paidB)) << watch << " paid " << paidB;
    EXPECT_EQ(TextOf("Hud/CoinText"), CoinCaption() + ": " + std::to_string(Coins()));
}

// In the menus: the not-enough-coins panel's ad pays what it states, the counter shows the new balance at
// once and the panel closes; nothing complains about a missing pause controller.
TEST_F(PlayedFaultsTest, MenuAdOffersPayWhatTheyStateAndShowTheBalance) {
    AdOffers::available = [] { return true; };
    struct Case {
        const char* scene;
        const char* opener;  // the control that finds the fee unpaid
        const char* counter;
    };
    // The ad objects are kept from the level played first, as they are for a player coming back from one.
    ASSERT_TRUE(tw.Load("Level 1"));
    tw.StepSeconds(2.f);
    for (const Case& c : {Case{"MainMenu", "ContinueButton", "CoinText"},
                          Case{"GameScene", "Page1/Level2Button", "CoinText"}}) {
        SCOPED_TRACE(c.scene);
        SaveStore::Instance().SetInt("Coins", 0);
        SaveStore::Instance().SetInt("levelReached", 6);
        SaveStore::Instance().SetInt("MenuButtonUnlocksShown", 7);
        ASSERT_TRUE(tw.Load(c.scene));
        if (c.scene == std::string("MainMenu")) {
            tw.StepSeconds(5.5f);  // the tutorial opens by itself; the player closes it first
            Click("TutorialPanel/Panel/CloseButton");
        }
        tw.StepSeconds(1.f);
        tw.log().Clear();
        Click(c.opener);
        ASSERT_TRUE(Child("NotEnoughCoinsPanel")->activeInHierarchy());
        tw.StepSeconds(1.5f);  // the panel asked for a fresh ad
        ASSERT_TRUE(Interactable("NotEnoughCoinsPanel/Panel/WatchAdButton"));
        const std::string watch = TextOf("NotEnoughCoinsPanel/Panel/WatchAdButton/Label");
        const int paid = WatchAd("NotEnoughCoinsPanel/Panel/WatchAdButton");
        EXPECT_GT(paid, 0);
        EXPECT_TRUE(States(watch, paid)) << watch << " paid " << paid;
        EXPECT_EQ(TextOf(c.counter), CoinCaption() + ": " + std::to_string(Coins()));
        EXPECT_FALSE(Child("NotEnoughCoinsPanel")->activeInHierarchy());
        EXPECT_EQ(tw.log().Count("GameController instance not found!"), 0);
    }
}

// The end screens' offers open over the win and lose panels: none of their buttons may sit where a button of
// the panel under them is, on any screen shape, or a player heading for one lands on another.
TEST_F(PlayedFaultsTest, NoTwoControlsOfTheEndScreensShareAPlace) {
    AdOffers::available = [] { return true; };
    auto buttonsUnder = [&](const std::string& path) {
        std::vector<Button*> found;
        for (Button* b : Child(path)->GetComponentsInChildren<Button>()) {
            if (b->gameObject()->activeInHierarchy()) found.push_back(b);
        }
        return found;
    };
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    struct Shape {
        int width, height;
    };
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "won, with the ad offer" : "lost, with the not-enough-coins panel");
        SaveStore::Instance().SetInt("Coins", 0);
        ASSERT_EQ(PlayLevel1(win), win ? GameState::Won : GameState::Lost);
        const std::string under = win ? "WinPanel" : "LosePanel";
        const std::string over = win ? "AdOfferPanel" : "NotEnoughCoinsPanel";
        if (win) {
            tw.StepSeconds(5.f);  // the offer opens at 8 s left
        } else {
            ASSERT_TRUE(WaitForInteractable("LosePanel/Panel/RestartButton", 8.f));
            Click("LosePanel/Panel/RestartButton");
        }
        tw.StepSeconds(0.6f);
        ASSERT_TRUE(Child(under)->activeInHierarchy());
        ASSERT_TRUE(Child(over)->activeInHierarchy());
        for (Shape screen : {Shape{1280, 720}, Shape{844, 390}, Shape{390, 844}}) {
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
            ScreenSizeScope size(screen.width, screen.height);
            tw.Step();
            const std::vector<Button*> below = buttonsUnder(under), above = buttonsUnder(over);
            ASSERT_GE(below.size(), 2u);
            ASSERT_GE(above.size(), 2u);
            for (Button* a : above) {
                for (Button* b : below) {
                    EXPECT_FALSE(overlap(a->GetComponent<RectTransform>()->ScreenRect(),
                                         b->GetComponent<RectTransform>()->ScreenRect()))
                        << over << "/" << a->gameObject()->name << " sits on " << under << "/" << b->gameObject()->name;
                }
            }
        }
    }
}

// What the end screen and the flight show, on the shapes a player holds the screen in.
Rect ScreenRectOf(const SpriteRenderer& sprite) {
    Camera* camera = Camera::main();
    Vector3 p = sprite.transform()->position();
    Vector2 size = sprite.WorldSize() * 0.5f;
    const float turn = sprite.transform()->rotation() * Mathf::Deg2Rad;
    const float c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
    const float hx = std::fabs(size.x), hy = std::fabs(size.y);
    const Vector2 half{hx * c + hy * s, hx * s + hy * c};
    Vector3 a = camera->WorldToScreenPoint({p.x - half.x, p.y - half.y, 0.f});
    Vector3 b = camera->WorldToScreenPoint({p.x + half.x, p.y + half.y, 0.f});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(PlayedFaultsTest, TheBonusCountUpStaysOffTheBonusPanel) {
    ASSERT_EQ(PlayLevel1(true), GameState::Won);
    tw.StepSeconds(1.f);
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{844, 390}, std::pair{390, 844}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ScreenSizeScope size(w, h);
        tw.Step();
        GameObject* count = Child("BonusCount");
        GameObject* title = Child("BonusPanel/Panel");  // its box, with the title "Bonus +6000" at the top
        ASSERT_TRUE(count && title);
        ASSERT_TRUE(count->activeInHierarchy());
        EXPECT_FALSE(Overlap(count->GetComponent<RectTransform>()->ScreenRect(),
                             title->GetComponent<RectTransform>()->ScreenRect()));
    }
}

// A score pop-up shows next to what broke, large enough to read, for a moment before it flies off.
TEST_F(PlayedFaultsTest, AScorePopUpIsSeenWhereTheHitWas) {
    ASSERT_TRUE(tw.Load("Level 1"));
    tw.Step();
    for (const char* name : {"ScorePop100", "ScorePop2000"}) {
        SCOPED_TRACE(name);
        const Vector3 hit{10.f, -3.f, 0.f};
        Ref<GameObject> pop = tw->Instantiate(Template{name}, hit, 0.f);
        ASSERT_TRUE(pop);
        tw.StepSeconds(0.4f);
        ASSERT_TRUE(pop) << "gone before it could be read";
        EXPECT_LT(Vector3::Distance(pop->transform()->position(), hit), 2.5f);
        EXPECT_GE(pop->GetComponent<SpriteRenderer>()->WorldSize().y, 0.7f);
    }
}

// The soil reaches below every view a level can show (an upright phone, the widest zoom-out), and the
// backdrop's tiles overlap their neighbours instead of leaving seams.
TEST_F(PlayedFaultsTest, TheGroundFillsTheViewsBottomAndTheBackdropHasNoSeams) {
    for (int level = 1; level <= tw->scenes().sceneCountInBuildSettings() - 3; ++level) {
        SCOPED_TRACE(level);
        for (bool zoomedOut : {false, true}) {
            ScreenSizeScope size(zoomedOut ? 1720 : 390, zoomedOut ? 720 : 844);
            ASSERT_TRUE(tw.Load("Level " + std::to_string(level)));
            tw.Step(2);
            Camera* camera = Camera::main();
            if (zoomedOut) camera->orthographicSize = CameraPinchToZoom::maxOrthographicSize;
            const Vector3 c = camera->transform()->position();
            const Vector2 half = camera->HalfExtentsAt(-c.z);
            GameObject* deep = tw->Find("Ground")->transform()->Find("Deep") ?
                                   tw->Find("Ground")->transform()->Find("Deep")->gameObject() : nullptr;
            ASSERT_NE(deep, nullptr);
            const Vector3 d = deep->transform()->position();
            const Vector2 dh = deep->GetComponent<SpriteRenderer>()->WorldSize() * 0.5f;
            EXPECT_LE(d.y - dh.y, c.y - half.y);
            EXPECT_LE(d.x - dh.x, c.x - half.x);
            EXPECT_GE(d.x + dh.x, c.x + half.x);
        }
        for (const char* row : {"HillsFar", "HillsNear"}) {
            std::vector<std::pair<float, float>> spans;
            for (int i = 0; GameObject* tile = tw->Find(row + std::to_string(i)); ++i) {
                const float x = tile->transform()->position().x;
                const float w = tile->GetComponent<SpriteRenderer>()->WorldSize().x * 0.5f;
                spans.emplace_back(x - w, x + w);
            }
            ASSERT_GE(spans.size(), 2u) << row;
            std::sort(spans.begin(), spans.end());
            for (size_t i = 1; i < spans.size(); ++i) EXPECT_GT(spans[i - 1].second, spans[i].first) << row << i;
        }
    }
}

// A lob over the top of the view leaves an arrow at the edge pointing at the vegetable.
TEST_F(PlayedFaultsTest, ALobOutOfTheViewIsPointedAt) {
    ASSERT_TRUE(tw.Load("Level 1"));
    ReplayDriver driver(tw.world());
    ASSERT_TRUE(driver.WaitForThrowable(600));
    driver.Throw({-0.05f, -1.5f});
    TouchController* touch = tw->FindObjectOfType<TouchController>();
    bool wentOut = false, pointed = true;
    for (int i = 0; i < 240 && touch->launched(); ++i) {
        tw.Step();
        GameObject* bird = touch->launched();
        if (!bird) break;
        Camera* camera = Camera::main();
        const Vector3 c = camera->transform()->position();
        if (bird->transform()->position().y - c.y > camera->HalfExtentsAt(-c.z).y + 0.5f) {
            wentOut = true;
            GameObject* arrow = tw->Find("FlightArrow");
            pointed = pointed && arrow && arrow->activeInHierarchy();
        }
    }
    ASSERT_TRUE(wentOut) << "the lob stayed in view";
    EXPECT_TRUE(pointed);
}

// The ability button stays off every pig and block of the opening view, on every level and screen shape.
TEST_F(PlayedFaultsTest, TheAbilityButtonCoversNoPieceOfTheOpeningView) {
    for (int level = 1; level <= tw->scenes().sceneCountInBuildSettings() - 3; ++level) {
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{844, 390}, std::pair{390, 844}, std::pair{1024, 768},
                            std::pair{1720, 720}, std::pair{1366, 657}, std::pair{800, 600}}) {
            SCOPED_TRACE("Level " + std::to_string(level) + " at " + std::to_string(w) + "x" + std::to_string(h));
            ScreenSizeScope size(w, h);
            ASSERT_TRUE(tw.Load("Level " + std::to_string(level)));
            tw.Step(2);
            const Rect button = Child("Hud/AbilityButton")->GetComponent<RectTransform>()->ScreenRect();
            for (const char* tag : {"Pig", "Brick"}) {
                for (GameObject* piece : tw->FindGameObjectsWithTag(tag)) {
                    for (SpriteRenderer* sprite : piece->GetComponentsInChildren<SpriteRenderer>()) {
                        if (!sprite->sprite) continue;
                        EXPECT_FALSE(Overlap(button, ScreenRectOf(*sprite))) << piece->name;
                    }
                }
            }
        }
    }
}

// In the browser the page cannot close its tab: no Quit button, and Back on the main menu asks nothing.
TEST_F(PlayedFaultsTest, WhereTheGameCannotQuitNoQuitIsOffered) {
    for (bool canQuit : {true, false}) {
        SCOPED_TRACE(canQuit);
        Application::SetCanQuitForTesting(canQuit);
        ASSERT_TRUE(tw.Load("MainMenu"));
        tw.Step(2);
        EXPECT_EQ(Child("QuitButton")->activeInHierarchy(), canQuit);
        Back();
        EXPECT_EQ(Child("QuitPanel")->activeInHierarchy(), canQuit);
    }
    Application::SetCanQuitForTesting(true);
}

}  // namespace
}  // namespace vs::test
