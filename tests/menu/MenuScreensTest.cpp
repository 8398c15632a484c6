/*
 * Drives the menu components through small scenes written as JSON text: level buttons and fees,
 * medals, pages, unlocks, panels, title, tutorial, settings, volume, links and music. A typical
 * test fills the save store, loads a scene, steps the clock, calls a component or invokes a
 * button's onClick, then reads the scene, the log, the store or the file behind it. Components
 * read their saved values when the scene starts, so the store has to be filled before the load.
 * Time scale, audio volumes, the quit request and the chosen language are reached through static
 * calls, so they're not tied to one scene; some tests reset them by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/localization/Localization.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/menu/AudioManager.h"
#include "game/menu/ButtonManager.h"
#include "game/menu/LevelButton.h"
#include "game/menu/LevelPages.h"
#include "game/menu/MainMenu.h"
#include "game/menu/PanelManager.h"
#include "game/menu/TutorialController.h"
#include "tests/menu/MenuAssets.h"
#include "tests/progress/ProgressFixture.h"

namespace vs::test {
namespace {

// A menu with four level buttons, the two labels, the not-enough-coins panel and both rewarded ads.
const char* kMenuScene = R"({"objects": [
  {"id": "coins", "name": "CoinText", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"id": "total", "name": "TotalText", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"id": "panel", "name": "NotEnoughCoins"},
  {"id": "b1", "name": "B1", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
  {"id": "b2", "name": "B2", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
  {"id": "b3", "name": "B3", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
  {"id": "b4", "name": "B4", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
  {"name": "Menu", "components": [{"type": "MainMenu", "levelButtons": ["#b1", "#b2", "#b3", "#b4"],
                                   "coinText": "#coins", "totalScoreText": "#total",
                                   "notEnoughCoinsPanel": "#panel"}]},
  {"name": "AdA", "components": [{"type": "AdmobRewaededAd"}]},
  {"name": "AdB", "components": [{"type": "RewardedAdsButton"}]}
]})";

// Runs on the temporary asset folder rather than the shipped one, so just four levels exist and
// the build indices are known: level k sits at index k + 2.
class MenuScreensTest : public ::testing::Test {
  protected:
    MenuScreensTest() : w(assets.path()) {}
    // The one frame after loading lets the components start and fill their labels before a test
    // looks at them. A failed ASSERT here leaves only this helper: the failure is recorded, but
    // the calling test goes on.
    void Load(const std::string& json, const std::string& scene = "MainMenu") {
        ASSERT_TRUE(w.tw.LoadText(json, scene));
        w.tw.Step();
    }
    // Reads the button's own flag. A CanvasGroup above the button doesn't show in it; the panel
    // tests ask IsInteractable() for that. The named button must exist, as the result is
    // dereferenced unchecked.
    bool Interactable(const std::string& name) { return w.Get<Button>(name)->interactable; }
    // Looked up anew on each call, because each Load brings in another MainMenu and a kept
    // reference would point into the earlier scene.
    MainMenu& menu() { return *w.tw->FindObjectOfType<MainMenu>(); }

    // Must stay declared before w: members are built in this order and destroyed in reverse, so
    // the folder exists before the world opens it and is deleted after the world is gone.
    MenuAssets assets;
    ProgressWorld w;
};

// With an empty store levelReached counts as 1, so B1 alone is open. The log words AÇIK and
// KİLİTLİ are Turkish for open and locked.
TEST_F(MenuScreensTest, LevelButtonsAreOpenExactlyUpToLevelReached) {
    Load(kMenuScene);  // fresh store
    EXPECT_TRUE(Interactable("B1"));
    EXPECT_FALSE(Interactable("B2"));
    EXPECT_TRUE(w.tw.log().Contains("Level 1 butonu: AÇIK"));
    EXPECT_TRUE(w.tw.log().Contains("Level 2 butonu: KİLİTLİ"));
    EXPECT_TRUE(w.tw.log().Contains("Kayıtlı levelReached: 1"));
    EXPECT_EQ(w.TextOf("CoinText"), "Toplam Coin: 0");
    EXPECT_EQ(w.TextOf("TotalText"), "Toplam Skor: 0");
    // Find passes over inactive objects, so null here means hidden, not missing: the same panel is
    // found again once an entry has been refused.
    EXPECT_EQ(w.tw->Find("NotEnoughCoins"), nullptr);

    // Level k is open when k is at most levelReached, so 3 opens B1 to B3 and leaves B4 locked.
    // The total adds the current scores of levels 1 to 25: 300 + 45 = 345, with the 1000 of level
    // 26 left out.
    w.store().SetInt("levelReached", 3);
    w.store().SetInt("Coins", 12);
    w.store().SetInt("Level1_CurrentScore", 300);
    w.store().SetInt("Level25_CurrentScore", 45);
    w.store().SetInt("Level26_CurrentScore", 1000);  // beyond the 25 levels the total counts
    Load(kMenuScene);
    for (const char* open : {"B1", "B2", "B3"}) EXPECT_TRUE(Interactable(open)) << open;
    EXPECT_FALSE(Interactable("B4"));
    EXPECT_EQ(w.TextOf("CoinText"), "Toplam Coin: 12");
    EXPECT_EQ(w.TextOf("TotalText"), "Toplam Skor: 345");
}

// An edited save with levelReached below 1 still opens level 1, and a negative balance is no debt: it reads
// as 0 coins and pays no fee.
TEST_F(MenuScreensTest, EditedCountersBelowTheirRangeReadAsTheirLowestValue) {
    // The last value is one above the lowest int, so arithmetic on it that goes down by more than
    // one would overflow.
    for (int reached : {0, -1, -2147483647}) {
        SCOPED_TRACE(reached);
        w.store().DeleteAll();
        w.store().SetInt("levelReached", reached);
        w.store().SetInt("Coins", -50);
        // Uses up the free first entry. Without this, LoadLevel(3) would let the player in for
        // nothing and the negative balance would never be put to the test.
        w.store().SetInt("Level1_FirstTime", 0);
        Load(kMenuScene);
        EXPECT_TRUE(Interactable("B1"));
        EXPECT_FALSE(Interactable("B2"));
        EXPECT_EQ(w.TextOf("CoinText"), "Toplam Coin: 0");
        menu().LoadLevel(3);
        EXPECT_NE(w.tw->Find("NotEnoughCoins"), nullptr);
        EXPECT_EQ(w.store().GetInt("Coins"), -50) << "nothing was charged";
    }
}

// Goes through LoadLevel by build index. The cases put the fee at 0 for indices 1 and 2, at 1 coin
// for level 1 after its free first entry, and at 5 coins for levels 2 and 3. An exact balance is
// enough: 5 coins enter level 3 and leave 0, while 4 coins are refused and stay 4.
TEST_F(MenuScreensTest, EntryFeesArePaidOnceAndRefusedWithTooFewCoins) {
    struct Case {
        int buildIndex;
        int coins;
        int firstTime;  // -1: key absent
        std::string loads;  // empty: nothing loads and the panel opens
        int coinsAfter;
    };
    const std::vector<Case> cases = {
        {3, 0, -1, "Level 1", 0},  // the first entry is free
        {3, 0, 0, "", 0},          {3, 1, 0, "Level 1", 0}, {5, 5, 0, "Level 3", 0},
        {5, 4, 0, "", 4},          {4, 9, 0, "Level 2", 4}, {1, 0, 0, "GameScene", 0},
        {2, 0, 0, "Fruits 1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "index " << c.buildIndex << " coins " << c.coins);
        w.store().DeleteAll();
        w.store().SetInt("Coins", c.coins);
        if (c.firstTime >= 0) w.store().SetInt("Level1_FirstTime", c.firstTime);
        // Puts the starting balance on disk, so that a refused entry, which charges nothing, still
        // has its old balance to be read back from there.
        w.store().Save();
        Load(kMenuScene);
        // Drops what the scene logged while starting, so that the ad lines counted below can only
        // come from the LoadLevel call.
        w.tw.log().Clear();
        menu().LoadLevel(c.buildIndex);
        // The fee is durable before the scene changes.
        EXPECT_EQ(w.Durable("Coins", 0), c.coinsAfter);
        // The free entry uses itself up: it writes 0 under this key, and from then on level 1
        // costs a coin, as the case with 1 coin and firstTime 0 shows.
        if (c.buildIndex == 3 && c.firstTime < 0) {
            EXPECT_EQ(w.Durable("Level1_FirstTime"), 0);
        }
        EXPECT_EQ(w.tw->Find("NotEnoughCoins") != nullptr, c.loads.empty());
        // Short of coins, both rewarded ads are asked to load.
        bool loadsB = false;
        // rfind with position 0 can only match at the start, so this is a "begins with" test; the
        // rest of the line may vary.
        for (const auto& line : w.tw.log().Lines()) loadsB = loadsB || line.text.rfind("Loading Ad: ", 0) == 0;
        EXPECT_EQ(loadsB, c.loads.empty());
        EXPECT_EQ(w.tw.log().Count("Ödüllü reklam yükleniyor.") > 0, c.loads.empty());
        // The panel was looked for in the menu scene, before this frame. The frame then lets a
        // requested scene change take place before the active name is read.
        w.tw.Step();
        EXPECT_EQ(w.tw->scenes().activeName(), c.loads.empty() ? "MainMenu" : c.loads);
    }
}

// levelReached 9 is cut down to the last level in the build list, level 4. Its fee is 5, so 7
// coins become 2. The second ContinueGame finds those 2 coins, too few for another 5, and opens
// the panel instead.
TEST_F(MenuScreensTest, TheNotEnoughCoinsPanelClosesAndContinueOpensTheHighestLevel) {
    w.store().SetInt("Level1_FirstTime", 0);
    w.store().SetInt("levelReached", 9);  // beyond the four levels shipped here
    w.store().SetInt("Coins", 7);
    Load(kMenuScene);
    menu().ContinueGame();
    w.tw.Step();
    EXPECT_EQ(w.tw->scenes().activeName(), "Level 4");
    EXPECT_EQ(w.store().GetInt("Coins"), 2);

    Load(kMenuScene);
    menu().ContinueGame();
    ASSERT_NE(w.tw->Find("NotEnoughCoins"), nullptr);
    menu().CloseNotEnoughCoinsPanel();
    EXPECT_EQ(w.tw->Find("NotEnoughCoins"), nullptr);
}

TEST_F(MenuScreensTest, QuitAsksTheApplicationToEnd) {
    // The request is a static flag that outlives the scene. Clearing it first keeps an earlier
    // request from passing the test, and clearing it at the end keeps this one from reaching later
    // tests.
    Application::ClearQuitRequest();
    Load(kMenuScene);
    menu().QuitGame();
    EXPECT_TRUE(Application::quitRequested());
    Application::ClearQuitRequest();
}

// Checks both sides of each medal limit: 4999 is still normal and 5000 is silver, 9999 and 10000
// part silver from gold, 14999 and 15000 part gold from platinum.
TEST_F(MenuScreensTest, MedalsFollowTheHighScore) {
    struct Case {
        int highScore;
        const char* image;
    };
    const std::vector<Case> cases = {{0, "NormalButton"},    {4999, "NormalButton"}, {5000, "SilverButton"},
                                     {9999, "SilverButton"}, {10000, "GoldButton"},  {14999, "GoldButton"},
                                     {15000, "PlatinButton"}};
    // Tile stands for level 2 and First for level 1, listed in that order, so a button's level has
    // to come from levelNumber and not from its place in the list. Fee1 is both the fee text and
    // the badge of level 1: hiding the badge hides the text too.
    std::string scene = R"({"objects": [{"name": "Keeper", "components": [{"type": "ScoreManager"}]},
        {"id": "total", "name": "Total", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"id": "coins", "name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"id": "lines", "name": "Lines", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"id": "lock", "name": "Lock"},
        {"id": "fee", "name": "Fee", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"id": "tile", "name": "Tile", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button"}, {"type": "LevelButton", "levelNumber": 2, "scoreText": "#lines",
                                 "lockIcon": "#lock", "feeText": "#fee"}]},
        {"id": "fee1", "name": "Fee1", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"id": "first", "name": "First", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button"}, {"type": "LevelButton", "levelNumber": 1, "feeText": "#fee1",
                                 "feeBadge": "#fee1"}]},
        {"name": "Selection", "components": [{"type": "LevelSelectionManager", "levelButtons": ["#tile", "#first"],
            "totalScoreText": "#total", "totalCoinText": "#coins"}]}]})";
    // The medal follows the high score, while the totals use the current scores: 120 + 30 = 150 in
    // every round. Level1_FirstTime is left unset throughout, which keeps level 1 free and its
    // badge hidden.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highScore);
        w.store().SetInt("Level2_HighScore", c.highScore);
        w.store().SetInt("Level2_CurrentScore", 120);
        w.store().SetInt("Level1_CurrentScore", 30);
        w.store().SetInt("Coins", 6);
        w.store().SetInt("levelReached", 2);
        Load(scene, "GameScene");
        EXPECT_EQ(w.Get<Image>("Tile")->sprite.path, std::string("sprites/") + c.image + ".svg");
        EXPECT_EQ(w.TextOf("Lines"), "Current: 120\nHigh: " + std::to_string(c.highScore));
        EXPECT_EQ(w.TextOf("Total"), "Total Score: 150");
        EXPECT_EQ(w.TextOf("Coins"), "Total Coins: 6");
        EXPECT_EQ(w.tw->Find("Lock"), nullptr);  // level 2 is open
        EXPECT_EQ(w.TextOf("Fee"), "5");
        EXPECT_EQ(w.tw->Find("Fee1"), nullptr);  // the first entry into level 1 is free
    }
    // With the free entry used up, the badge comes back and shows the fee of 1. Lowering
    // levelReached to 1 afterwards closes level 2, so its lock is visible again.
    w.store().SetInt("Level1_FirstTime", 0);
    Load(scene, "GameScene");
    EXPECT_EQ(w.TextOf("Fee1"), "1");
    w.store().SetInt("levelReached", 1);
    Load(scene, "GameScene");
    EXPECT_NE(w.tw->Find("Lock"), nullptr);
}

// Any number of levels: one page of buttons at a time, opening on the page of the highest unlocked level.
TEST_F(MenuScreensTest, LevelPagesHoldAnyNumberOfLevels) {
    std::string scene = R"({"objects": [
        {"id": "p1", "name": "Page1"}, {"id": "p2", "name": "Page2"}, {"id": "p3", "name": "Page3"},
        {"id": "prev", "name": "Prev", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
        {"id": "next", "name": "Next", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
        {"id": "label", "name": "PageLabel", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Pages", "components": [{"type": "LevelPages", "pages": ["#p1", "#p2", "#p3"],
            "previousButton": "#prev", "nextButton": "#next", "pageText": "#label"}]}]})";
    struct Case {
        int reached;
        int page;
    };
    // The expected pages fit ten levels to a page, (reached - 1) / 10, cut to the last page: 10
    // gives 0, 11 gives 1, 25 gives 2, and 99 would give 9 but stays at 2. The arrows are hidden
    // at the ends, Prev on the first page and Next on the last.
    for (Case c : {Case{1, 0}, Case{10, 0}, Case{11, 1}, Case{25, 2}, Case{99, 2}}) {
        SCOPED_TRACE(c.reached);
        w.store().SetInt("levelReached", c.reached);
        Load(scene, "GameScene");
        EXPECT_EQ(w.tw->FindObjectOfType<LevelPages>()->currentPage(), c.page);
        EXPECT_EQ(w.TextOf("PageLabel"), std::to_string(c.page + 1) + " / 3");
        EXPECT_EQ(w.tw->Find("Prev") != nullptr, c.page > 0);
        EXPECT_EQ(w.tw->Find("Next") != nullptr, c.page < 2);
    }
    // The scene still stands at the last case, page 2. Three steps back go 2, 1, 0 and then stay
    // at 0, so going back past the first page neither wraps round nor leaves the range.
    LevelPages& pages = *w.tw->FindObjectOfType<LevelPages>();
    pages.PreviousPage();
    pages.PreviousPage();
    pages.PreviousPage();
    EXPECT_EQ(pages.currentPage(), 0);
    EXPECT_NE(w.tw->Find("Page1"), nullptr);
    EXPECT_EQ(w.tw->Find("Page3"), nullptr);
}

// Buttons 3 to 5 have lock icons as children; 1 and 2 have none and are open from the start. The
// unlock sound has playOnAwake off, so if it's playing, an unlock started it.
const char* kButtonsScene = R"({"objects": [
  {"id": "unlock", "name": "Unlock", "components": [{"type": "AudioSource", "clip": "audio/level_win.wav",
                                                     "playOnAwake": false}]},
  {"id": "b1", "name": "B1", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
  {"id": "b2", "name": "B2", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
  {"id": "b3", "name": "B3", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}],
   "children": [{"id": "l3", "name": "Lock3", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
  {"id": "b4", "name": "B4", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}],
   "children": [{"id": "l4", "name": "Lock4", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
  {"id": "b5", "name": "B5", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}],
   "children": [{"id": "l5", "name": "Lock5", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
  {"name": "Buttons", "components": [{"type": "ButtonManager", "button1": "#b1", "button2": "#b2",
      "button3": "#b3", "button4": "#b4", "button5": "#b5", "lockIcon3": "#l3", "lockIcon4": "#l4",
      "lockIcon5": "#l5", "unlockSound": "#unlock"}]}
]})";

// Buttons 3, 4 and 5 open at levelReached 5, 10 and 15. The cases at 4 and 9 stand just below a
// limit, where the next button must still be shut.
TEST_F(MenuScreensTest, MenuButtonsUnlockAtTheirLevelsWithTheAnimationOnceAcrossRuns) {
    struct Case {
        int reached;
        bool open3, open4, open5;
    };
    for (Case c : {Case{1, false, false, false}, Case{4, false, false, false}, Case{5, true, false, false},
                   Case{9, true, false, false}, Case{10, true, true, false}, Case{15, true, true, true}}) {
        SCOPED_TRACE(c.reached);
        // Also wipes what earlier rounds stored about unlocks already shown, so each round plays
        // its animation and sound as if for the first time.
        w.store().DeleteAll();
        w.store().SetInt("levelReached", c.reached);
        Load(kButtonsScene);
        EXPECT_TRUE(Interactable("B1"));
        EXPECT_TRUE(Interactable("B2"));
        EXPECT_EQ(Interactable("B3"), c.open3);
        EXPECT_EQ(Interactable("B4"), c.open4);
        EXPECT_EQ(Interactable("B5"), c.open5);
        const bool anyUnlock = c.open3 || c.open4 || c.open5;
        EXPECT_EQ(w.Get<AudioSource>("Unlock")->isPlaying(), anyUnlock);
        // A button that stays locked keeps its icon at full size: nothing has begun to shrink it.
        if (!c.open5) {
            EXPECT_NE(w.tw->Find("Lock5"), nullptr);
            EXPECT_EQ(w.tw->Find("Lock5")->transform()->localScale().x, 1.f);
        }
        if (c.open4) {
            EXPECT_LT(w.tw->Find("B4")->transform()->localScale().x, 1.f);  // growing in
        }
        // 0.6 s is enough for the whole animation. B3 must then be at full size in every case,
        // whether it has just grown in or was never touched.
        w.tw.StepSeconds(0.6f);
        EXPECT_EQ(w.tw->Find("Lock3") != nullptr, !c.open3);  // the lock has shrunk away
        EXPECT_EQ(w.tw->Find("B3")->transform()->localScale().x, 1.f);
    }

    // The next run (the store read back from disk) shows them unlocked, without the fanfare.
    SaveStore::Open(w.dir() / "save.json");
    // The store still holds the last round, levelReached 15 with its unlocks already shown. A
    // replayed animation would leave B5 below full size after this first frame, as it did for B4
    // in the rounds above.
    Load(kButtonsScene);
    EXPECT_TRUE(Interactable("B5"));
    EXPECT_FALSE(w.Get<AudioSource>("Unlock")->isPlaying());
    EXPECT_EQ(w.tw->Find("B5")->transform()->localScale().x, 1.f);
    EXPECT_EQ(w.tw->Find("Lock5"), nullptr);
}

// Panel0 comes without a CanvasGroup and Panel1 with one, which covers both ways a panel can be
// set up. Under is a sibling of the panels, so no group of theirs can lock it; the manager has to
// do so through the button's own flag.
const char* kPanelsScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "under", "name": "Under", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
    {"id": "p0", "name": "Panel0", "components": [{"type": "RectTransform"}, {"type": "Image"}],
     "children": [{"id": "inside", "name": "Inside", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                                                    {"type": "Button"}]}]},
    {"id": "p1", "name": "Panel1", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                                  {"type": "CanvasGroup"}]}]},
  {"id": "click", "name": "Click", "components": [{"type": "AudioSource", "playOnAwake": false}]},
  {"name": "Panels", "components": [{"type": "PanelManager", "panels": ["#p0", "#p1"],
      "buttonsUnderPanel": ["#under"], "audioSource": "#click", "buttonClickSound": "audio/button_click.wav"}]}
]})";

// Follows a panel through its states: hidden at alpha 0 and scale 0, opening, settled, closing,
// inactive. Touches are let through in the settled state, while the buttons underneath are locked
// from the moment of opening.
TEST_F(MenuScreensTest, APanelLocksTheButtonsUnderItWhileOpenAndTakesTouchesOnlyOnceSettled) {
    Load(kPanelsScene);
    PanelManager& panels = *w.tw->FindObjectOfType<PanelManager>();
    GameObject* panel = w.tw->Find("Panel0");
    CanvasGroup* group = panel->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);  // added where missing
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(*panel));
    EXPECT_EQ(panel->transform()->localScale().x, 0.f);

    // Both calls come before the first valid one, so a click sound or a locked button at this
    // point could only come from a bad index.
    panels.OpenPanel(5);  // out of range: nothing, not even the click
    panels.OpenPanel(-1);
    EXPECT_FALSE(w.Get<AudioSource>("Click")->isPlaying());
    EXPECT_TRUE(Interactable("Under"));

    panels.OpenPanel(0);
    EXPECT_TRUE(w.Get<AudioSource>("Click")->isPlaying());
    EXPECT_FALSE(Interactable("Under"));
    // Stops midway: the panel is partly visible but still refuses touches. Another 0.2 s brings
    // the total to 0.35 s, by which time the opening is over, so the later waits of 0.35 s cover a
    // full opening or closing.
    w.tw.StepSeconds(0.15f);
    EXPECT_GT(group->alpha, 0.f);
    EXPECT_FALSE(w.Get<Button>("Inside")->IsInteractable());  // still opening
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(*panel));
    w.tw.StepSeconds(0.2f);
    EXPECT_EQ(group->alpha, 1.f);
    EXPECT_EQ(panel->transform()->localScale().x, 1.f);
    EXPECT_TRUE(w.Get<Button>("Inside")->IsInteractable());

    // Two open panels: closing either one brings the buttons under them back.
    panels.OpenPanel(1);
    w.tw.StepSeconds(0.35f);
    panels.ClosePanel(1);
    // Closing doesn't free the buttons at once. They stay locked until the closing animation has
    // run, and then come back although Panel0 is still open.
    EXPECT_FALSE(Interactable("Under"));
    w.tw.StepSeconds(0.35f);
    EXPECT_TRUE(Interactable("Under"));
    EXPECT_EQ(w.tw->Find("Panel1"), nullptr);

    // Touches end with the call itself, but the panel stays active until its animation is done, so
    // the button inside can still be looked up here and must say no.
    panels.ClosePanel(0);
    EXPECT_FALSE(w.Get<Button>("Inside")->IsInteractable());  // at once
    w.tw.StepSeconds(0.35f);
    EXPECT_EQ(w.tw->Find("Panel0"), nullptr);
}

// A button under the panels that is locked for its own reason (a menu unlock not yet reached) stays locked
// through a close, whether or not a panel was opened first.
TEST_F(MenuScreensTest, ClosingAPanelGivesTheButtonsUnderItTheStateTheyHadBefore) {
    Load(kPanelsScene);
    PanelManager& panels = *w.tw->FindObjectOfType<PanelManager>();
    // Set from outside after the scene has started, as a menu unlock would do, so the manager has
    // to take the state as it finds it.
    w.Get<Button>("Under")->interactable = false;
    // Closing a panel that was never opened still hides it, but there is no earlier state to give
    // back, so the button must be left alone.
    panels.ClosePanel(1);  // never opened
    w.tw.StepSeconds(0.35f);
    EXPECT_EQ(w.tw->Find("Panel1"), nullptr);
    EXPECT_FALSE(Interactable("Under"));
    // Now there is a state to remember. It is "locked", and closing must return that instead of
    // simply switching the button on.
    panels.OpenPanel(0);
    w.tw.StepSeconds(0.35f);
    panels.ClosePanel(0);
    w.tw.StepSeconds(0.35f);
    EXPECT_FALSE(Interactable("Under"));
}

// Title lacks a CanvasGroup, which gets added, and Bare lacks a RectTransform, which can't be made
// up for: it logs a message and isn't animated. The title moves from y 500 down to y 300.
const char* kTitleScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "TitleAnimation", "startPosition": [0, 500], "endPosition": [0, 300]}]},
    {"name": "Bare", "components": [{"type": "TitleAnimation"}]}]}
]})";

// Looks at the title right after the first frame, through a second of stopped time, midway, and
// after the end. The steps place the end between about 1.5 and 2.7 s of game time.
TEST_F(MenuScreensTest, TheTitleComesInOnceOnGameTime) {
    Load(kTitleScene);
    GameObject* title = w.tw->Find("Title");
    auto* rect = title->GetComponent<RectTransform>();
    auto* group = title->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(w.tw.log().Contains("TitleAnimation: CanvasGroup eksikti, eklendi."));
    EXPECT_TRUE(w.tw.log().Contains("TitleAnimation: RectTransform bulunamadı, başlık canlandırılamaz!"));  // the bare one does not animate
    EXPECT_EQ(rect->anchoredPosition().y, 500.f);
    EXPECT_EQ(group->alpha, 0.f);

    Time::SetTimeScale(0.f);  // a paused clock holds the title back
    w.tw.StepSeconds(1.f);
    EXPECT_EQ(group->alpha, 0.f);
    Time::SetTimeScale(1.f);
    w.tw.StepSeconds(1.5f);
    EXPECT_GT(group->alpha, 0.f);
    EXPECT_FALSE(w.tw.log().Contains("Title animasyonu tamamlandı"));
    w.tw.StepSeconds(1.2f);
    EXPECT_EQ(group->alpha, 1.f);
    EXPECT_EQ(rect->anchoredPosition().y, 300.f);
    EXPECT_FLOAT_EQ(title->transform()->localScale().x, 1.f);
    // Exactly one message, so the animation has neither restarted nor reported its end twice.
    EXPECT_EQ(w.tw.log().Count("Title animasyonu tamamlandı"), 1);
}

// Close sits inside the panel and Open outside it, so hiding the panel takes Close away but leaves
// Open free to be shown on its own.
const char* kTutorialScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "panel", "name": "TutorialPanel", "children": [
      {"id": "clip", "name": "Clip", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Animator", "runtimeAnimatorController": "animations/tutorial.json"}]},
      {"id": "close", "name": "Close", "components": [{"type": "RectTransform"}, {"type": "Button"}]}]},
    {"id": "open", "name": "Open", "components": [{"type": "RectTransform"}, {"type": "Button"}]}]},
  {"name": "Tutorial", "components": [{"type": "TutorialController", "tutorialPanel": "#panel",
      "animator": "#clip", "closeButton": "#close", "openButton": "#open"}]}
]})";

// Uses the shipped assets, because the animator needs animations/tutorial.json and its sprites,
// which the temporary menu folder doesn't hold.
class TutorialTest : public ::testing::Test {
  protected:
    TutorialTest() : w(VS_SOURCE_ASSETS) {}
    void SetUp() override {
        ASSERT_TRUE(w.tw.LoadText(kTutorialScene, "MainMenu"));
        w.tw.Step();
        tutorial = w.tw->FindObjectOfType<TutorialController>();
    }
    // Clip is a child of the panel, so Find misses it while the panel is hidden. The placeholder
    // then makes a comparison fail with readable text where a null pointer would crash.
    std::string Clip() {
        GameObject* clip = w.tw->Find("Clip");
        return clip ? clip->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name : "<hidden>";
    }
    ProgressWorld w;
    // Belongs to the scene and is only borrowed here; it must not be used once another scene has
    // been loaded.
    TutorialController* tutorial = nullptr;
};

// The tutorial starts by itself after about 5 s: not yet running at 4.9 s, running at 5.1 s. Until
// then neither the panel nor the Open button is visible.
TEST_F(TutorialTest, RunsOnRealTimeWhileTheGameStandsStillAndRestoresTheClockAtItsEnd) {
    EXPECT_EQ(w.tw->Find("TutorialPanel"), nullptr);
    EXPECT_EQ(w.tw->Find("Open"), nullptr);
    w.tw.StepSeconds(4.9f);
    EXPECT_FALSE(tutorial->isRunning());
    w.tw.StepSeconds(0.2f);
    ASSERT_TRUE(tutorial->isRunning());
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_EQ(Clip(), "CheryTomato_Tutorial");
    EXPECT_EQ(w.Get<Image>("Clip")->sprite.path, "sprites/tutorial_cherry_tomato.svg");
    // 10 s for the first clip, 14 s for each of the others, all while game time stands still.
    const std::vector<std::pair<float, std::string>> timeline = {
        {9.8f, "CheryTomato_Tutorial"}, {0.4f, "Tomato_Tutorial"},   {13.6f, "Tomato_Tutorial"},
        {0.4f, "Cucumber_Tutorial"},    {14.f, "Pepper_Tutorial"},   {14.f, "Potato_Tutorial"}};
    // The run is about 0.1 s old at the start of the loop. The steps bring it to 9.9 s (first
    // clip), 10.3 s and 23.9 s (both second), 24.3 s (third), 38.3 s (fourth) and 52.3 s (fifth),
    // so the first two changes are caught closely on both sides.
    for (const auto& [seconds, state] : timeline) {
        w.tw.StepSeconds(seconds);
        EXPECT_EQ(Clip(), state) << "after " << seconds;
    }
    EXPECT_EQ(Time::timeScale(), 0.f);
    // Brings the run to about 66.3 s, just past its length of 10 + 4 * 14 = 66 s. The clock is
    // running again and Open is offered for a repeat.
    w.tw.StepSeconds(14.f);
    EXPECT_FALSE(tutorial->isRunning());
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(w.tw->Find("TutorialPanel"), nullptr);
    EXPECT_NE(w.tw->Find("Open"), nullptr);
}

TEST_F(TutorialTest, CloseEndsTheRunAndOpenStartsAFreshOne) {
    w.tw.StepSeconds(5.1f);
    // About 12.1 s into the run, past the 10 s of the first clip, so closing and reopening must
    // visibly go back to the beginning.
    w.tw.StepSeconds(12.f);
    EXPECT_EQ(Clip(), "Tomato_Tutorial");
    w.Get<Button>("Close")->onClick.Invoke();
    EXPECT_EQ(w.tw->Find("TutorialPanel"), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.f);
    ASSERT_NE(w.tw->Find("Open"), nullptr);
    EXPECT_FALSE(tutorial->isRunning());

    w.Get<Button>("Open")->onClick.Invoke();
    w.tw.Step();
    EXPECT_EQ(Clip(), "CheryTomato_Tutorial");
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_EQ(w.tw->Find("Open"), nullptr);
    // The closed run's own timing never comes back to cut the new run short.
    w.tw.StepSeconds(60.f);
    // The closed run had about 66 - 12.1 = 53.9 s left, so a leftover timer would have fired
    // within these 60 s. The new run is at 60 s, inside its last clip, which lasts from 52 to 66
    // s.
    EXPECT_TRUE(tutorial->isRunning());
    EXPECT_EQ(Clip(), "Potato_Tutorial");
    tutorial->OpenTutorial();  // again before the end: starts over
    w.tw.Step();
    EXPECT_EQ(Clip(), "CheryTomato_Tutorial");

    // Leaving the scene while the tutorial holds time at 0 must release the clock, or the next
    // scene would stand still. The fixture's tutorial pointer isn't used after this.
    w.tw->scenes().LoadScene("GameScene");  // leaving mid-run
    w.tw.Step();
    EXPECT_EQ(Time::timeScale(), 1.f);
}

// One scene serves the vibration, clear-data and link tests. The two link buttons differ in their
// address: one is a web page, the other a local file.
const char* kSettingsScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "check", "name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"id": "toggle", "name": "Vibration", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Toggle", "graphic": "#check"}]},
    {"id": "clear", "name": "Clear", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
    {"id": "link", "name": "Link", "components": [{"type": "RectTransform"}, {"type": "Button"},
        {"type": "OpenURL", "url": "https://example.org/privacy"}]},
    {"id": "badLink", "name": "BadLink", "components": [{"type": "RectTransform"}, {"type": "Button"},
        {"type": "OpenURL", "url": "file:///etc/passwd"}]}]},
  {"name": "Settings", "components": [{"type": "VibrationSettings", "vibrationToggle": "#toggle"},
                                      {"type": "ClearPlayerPrefs", "clearButton": "#clear"}]}
]})";

TEST_F(MenuScreensTest, TheVibrationChoiceSurvivesARestart) {
    w.store().SetInt("VibrationEnabled", 7);  // anything but 1 counts as off and is written back as 0
    w.store().Save();
    Load(kSettingsScene);
    Toggle* toggle = w.Get<Toggle>("Vibration");
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(w.store().GetInt("VibrationEnabled"), 0);
    // Showing the saved state is no user action, so it must not set off a feedback pulse.
    EXPECT_EQ(Device::VibrationCount(), 0);

    toggle->SetIsOn(true);
    EXPECT_EQ(Device::VibrationCount(), 1);  // one feedback pulse when switched on
    EXPECT_EQ(w.Durable("VibrationEnabled"), 1);
    // Switching off gives no pulse, so the count stays at 1, but the choice is still written to
    // disk at once.
    toggle->SetIsOn(false);
    EXPECT_EQ(Device::VibrationCount(), 1);
    EXPECT_EQ(w.Durable("VibrationEnabled"), 0);

    SaveStore::Open(w.dir() / "save.json");  // the next run
    Load(kSettingsScene);
    EXPECT_FALSE(w.Get<Toggle>("Vibration")->isOn());
}

const char* kVolumeScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "music", "name": "MusicVolume", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
    {"id": "effects", "name": "EffectsVolume", "components": [{"type": "RectTransform"}, {"type": "Slider"}]}]},
  {"name": "Settings", "components": [{"type": "VolumeSettings", "musicSlider": "#music", "effectsSlider": "#effects"}]}
]})";

// Covers both directions: saved values reach the sliders and the audio system on load, and a moved
// slider reaches the audio system at once and the file a frame later. The saved 3 is read as 1,
// the top of the range, while 0.25 comes through unchanged.
TEST_F(MenuScreensTest, TheVolumeSlidersShowTheSavedVolumesApplyAMoveAtOnceAndKeepIt) {
    w.store().SetFloat("MusicVolume", 3.f);  // out of range: reads as full volume
    w.store().SetFloat("EffectsVolume", 0.25f);
    w.store().Save();
    Load(kVolumeScene);
    auto* music = w.Get<Slider>("MusicVolume");
    auto* effects = w.Get<Slider>("EffectsVolume");
    EXPECT_EQ(music->value(), 1.f);
    EXPECT_EQ(effects->value(), 0.25f);
    EXPECT_EQ(AudioSystem::MusicVolume(), 1.f);
    EXPECT_EQ(AudioSystem::EffectsVolume(), 0.25f);

    music->SetValue(0.4f);
    effects->SetValue(0.f);
    EXPECT_FLOAT_EQ(AudioSystem::MusicVolume(), 0.4f);
    EXPECT_EQ(AudioSystem::EffectsVolume(), 0.f);
    w.tw.Step();  // no finger on a slider: written at once
    EXPECT_FALSE(w.store().HasUnsavedChanges());

    // The volumes are static and would survive the reload. Setting them back to 1 makes sure that
    // the 0.4 and 0 read below come from the saved file.
    AudioSystem::SetMusicVolume(1.f);
    AudioSystem::SetEffectsVolume(1.f);
    SaveStore::Open(w.dir() / "save.json");  // the next run
    Load(kVolumeScene);
    EXPECT_FLOAT_EQ(w.Get<Slider>("MusicVolume")->value(), 0.4f);
    EXPECT_FLOAT_EQ(AudioSystem::MusicVolume(), 0.4f);
    EXPECT_EQ(AudioSystem::EffectsVolume(), 0.f);
    // Leaves full volume behind for whichever test runs next in this process.
    AudioSystem::SetMusicVolume(1.f);
    AudioSystem::SetEffectsVolume(1.f);
}

// The values are saved first, so the deletion has to reach the file too. A second SaveStore reads
// that file from scratch, and so can't be misled by what the first one holds in memory.
TEST_F(MenuScreensTest, ClearingTheDataLeavesAnEmptyStoreOnDisk) {
    w.store().SetInt("Coins", 40);
    w.store().SetInt("levelReached", 6);
    w.store().SetInt("VibrationEnabled", 0);
    w.store().Save();
    Load(kSettingsScene);
    w.Get<Button>("Clear")->onClick.Invoke();
    EXPECT_TRUE(w.tw.log().Contains("Tüm kayıtlı veriler silindi."));
    EXPECT_FALSE(w.store().HasUnsavedChanges());
    SaveStore reread(w.dir() / "save.json");
    for (const char* key : {"Coins", "levelReached", "VibrationEnabled"}) EXPECT_FALSE(reread.HasKey(key)) << key;
    // VibrationEnabled was stored as 0. The toggle showing on therefore means that the key is gone
    // and the default applies.
    Load(kSettingsScene);  // vibration reads as on again
    EXPECT_TRUE(w.Get<Toggle>("Vibration")->isOn());
}

// Both buttons are pressed, yet the device list must hold exactly one address: the local file was
// turned away before it reached the device.
TEST_F(MenuScreensTest, TheWebLinkOpensOnlyWebAddressesThroughTheDevice) {
    Load(kSettingsScene);
    w.Get<Button>("Link")->onClick.Invoke();
    w.Get<Button>("BadLink")->onClick.Invoke();
    EXPECT_EQ(Device::OpenedURLs(), std::vector<std::string>{"https://example.org/privacy"});
    EXPECT_TRUE(w.tw.log().Contains("URL açılıyor: https://example.org/privacy"));
}

// This test folder ships no string tables, so no language is available to switch to.
TEST_F(MenuScreensTest, ALanguageThatIsNotAvailableKeepsTheCurrentOne) {
    Load(R"({"objects": [{"id": "ru", "name": "Russian", "components": [{"type": "RectTransform"},
        {"type": "Button"}]}, {"name": "Languages", "components": [{"type": "LocalizationManager",
        "_russianButton": "#ru"}]}]})");
    // Had Russian been chosen already, the last check would pass without proving anything, so the
    // starting language is read and ruled out first.
    const LanguageType before = Localization::Instance().SelectedLanguage();
    ASSERT_NE(before, LanguageType::Russian);
    w.Get<Button>("Russian")->onClick.Invoke();
    EXPECT_EQ(Localization::Instance().SelectedLanguage(), before);
}

// The icon is a child of the button, and each has its own animation: the icon pulses with the
// music and the button gets a punch when pressed. The tests read local scales, so the two don't
// mix.
const char* kMusicScene = R"({"objects": [
  {"id": "music", "name": "Music", "components": [{"type": "AudioSource", "clip": "audio/music_meadow.wav",
                                                   "loop": true}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "toggle", "name": "MusicButton", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button"}],
     "children": [{"id": "icon", "name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]},
  {"name": "Audio", "components": [{"type": "AudioManager", "backgroundMusic": "#music",
      "musicToggleButton": "#toggle", "musicIcon": "#icon", "musicOnSprite": "sprites/icon_music_on.svg",
      "musicOffSprite": "sprites/icon_music_off.svg"}]}
]})";

TEST_F(MenuScreensTest, MusicToggleMutesAndStopsThePulseWhereItStands) {
    Load(kMusicScene);
    Image* icon = w.Get<Image>("Icon");
    EXPECT_EQ(icon->sprite.path, "sprites/icon_music_on.svg");
    w.tw.StepSeconds(0.1f);
    // Taken in the middle of a pulse, above the resting size of 1. After muting, the icon must
    // keep exactly this value for 0.5 s: the pulse is stopped, neither finished nor set back to 1.
    const float midPulse = icon->transform()->localScale().y;
    EXPECT_GT(midPulse, 1.f);
    w.Get<Button>("MusicButton")->onClick.Invoke();
    EXPECT_TRUE(w.Get<AudioSource>("Music")->mute);
    EXPECT_EQ(icon->sprite.path, "sprites/icon_music_off.svg");
    w.tw.StepSeconds(0.5f);
    EXPECT_EQ(icon->transform()->localScale().y, midPulse);
    EXPECT_EQ(w.tw->Find("MusicButton")->transform()->localScale().x, 1.f);  // the punch has settled

    // The second press undoes the first: the sound is on again and the icon moves away from the
    // size it was held at.
    w.Get<Button>("MusicButton")->onClick.Invoke();
    EXPECT_FALSE(w.Get<AudioSource>("Music")->mute);
    w.tw.StepSeconds(0.1f);
    EXPECT_NE(icon->transform()->localScale().y, midPulse);  // pulsing again
}

}  // namespace
}  // namespace vs::test
