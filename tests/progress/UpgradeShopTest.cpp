/*
 * Drives the upgrade shop and its effect on a level through real scene loads, with a save store
 * backed by a file. A test seeds the store, loads the shop scene through the fixture, clicks
 * buttons by invoking their handlers, then compares labels, coin balance, stored values and log
 * lines. Seeding has to come before the load, because the cards take their starting state from the
 * store. Two tests go on to load a level and read the mass of the vegetable on the sling, which
 * ties the stored number to physics.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/match/ReplayDriver.h"
#include "game/progress/ScoreManager.h"
#include "game/progress/UpgradeButton.h"
#include "game/sling/SlingShot.h"
#include "tests/progress/ProgressFixture.h"

namespace vs::test {
namespace {

// The shipped shop. Its explosion-force card keeps the default settings (base 1, +0.5, 100 + 50 per level,
// ten levels); it is on the first tab, shown when the shop opens.
class UpgradeShopTest : public ::testing::Test {
protected:
    // Coins go into the store before the load so that the scene starts with that balance, and one
    // step runs before the card is looked up. Calling it again reloads the scene and looks both
    // pointers up afresh.
    void OpenShop(int coins) {
        pw.store().SetInt("Coins", coins);
        ASSERT_TRUE(pw.tw.Load("Fruits 1"));
        pw.tw.Step();
        card = pw.Get<UpgradeButton>("Tomato_ExplosionForce");
        ASSERT_NE(card, nullptr);
        buy = card->upgradeButton.get();
        ASSERT_NE(buy, nullptr);
    }
    std::string Label(const char* child) {
        Transform* t = card->transform()->Find(child);
        return t && t->gameObject()->GetComponent<Text>() ? t->gameObject()->GetComponent<Text>()->text : "<none>";
    }
    // Clicks the button that OpenShop found, even if `card` has been changed since.
    void Buy() {
        buy->onClick.Invoke();
        pw.tw.Step();
    }

    ProgressWorld pw;
    // Null until OpenShop runs; both point into the loaded scene.
    UpgradeButton* card = nullptr;
    Button* buy = nullptr;
};

TEST_F(UpgradeShopTest, AFreshStoreStartsEveryShownFeatureAtItsBaseValue) {
    OpenShop(0);
    EXPECT_EQ(pw.store().GetInt("Tomato_ExplosionForce_Level", 0), 1);
    EXPECT_FLOAT_EQ(pw.store().GetFloat("Tomato_ExplosionForce", 0.f), 1.f);
    // Reads the file rather than memory: the starting level must be saved just by opening the
    // shop.
    EXPECT_TRUE(pw.DurableHas("Tomato_ExplosionForce_Level"));
    // The weight card starts at the tomato's own default, not at 1: opening the shop weakens nothing.
    EXPECT_FLOAT_EQ(pw.store().GetFloat("Tomato_Mass", 0.f), 3.f);
    EXPECT_EQ(Label("ValueText"), "Value: 1.0");
    EXPECT_EQ(Label("LevelText"), "Level: 1");
    EXPECT_EQ(Label("BuyButton/CostText"), "Coins: 100");
    EXPECT_EQ(Label("Caption"), "Explosion Force");
    Slider* slider = card->valueSlider.get();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->minValue(), 1.f);
    // Level 10 is nine steps above the base: 1 + 9 * 0.5 = 5.5.
    EXPECT_FLOAT_EQ(slider->maxValue(), 5.5f);
    EXPECT_FALSE(slider->interactable);
}

TEST_F(UpgradeShopTest, NinePurchasesFromLevelOneToTenCost2700AndLeaveValue5Point5AtMax) {
    OpenShop(2700);
    int spent = 0;
    for (int i = 0; i < 9; ++i) {
        int before = ScoreManager::instance->currentCoins;
        // Level 1 costs 100 and level 9 costs 500, so the nine prices add up to 900 + 50 * 36 =
        // 2700.
        EXPECT_EQ(card->cost(), 100 + 50 * i);
        Buy();
        // Taken from the balance, so a charge that differs from the quoted cost shows up.
        spent += before - ScoreManager::instance->currentCoins;
    }
    EXPECT_EQ(spent, 2700);
    EXPECT_EQ(ScoreManager::instance->currentCoins, 0);
    EXPECT_EQ(card->level(), 10);
    EXPECT_FLOAT_EQ(pw.store().GetFloat("Tomato_ExplosionForce", 0.f), 5.5f);
    EXPECT_EQ(Label("BuyButton/CostText"), "MAX");
    EXPECT_EQ(Label("ValueText"), "Value: 5.5");
    EXPECT_FALSE(buy->interactable);
    EXPECT_EQ(pw.tw.log().Count("Tomato_ExplosionForce upgraded! New level: 10"), 1);
}

TEST_F(UpgradeShopTest, TooFewCoinsShowTheGrowingPanelLockTheButtonASecondAndChangeNothing) {
    // One coin short of the first price, 100.
    OpenShop(99);
    GameObject* panel = card->notEnoughCoinsPanel.get();
    ASSERT_NE(panel, nullptr);
    // The panel is hidden by zero scale, so the object can be found while it is out of sight.
    EXPECT_EQ(panel->transform()->localScale().x, 0.f);
    Buy();
    EXPECT_EQ(pw.tw.log().Count("Not enough coins!"), 1);
    EXPECT_EQ(ScoreManager::instance->currentCoins, 99);
    EXPECT_EQ(pw.store().GetInt("Tomato_ExplosionForce_Level", 0), 1);
    EXPECT_FLOAT_EQ(pw.store().GetFloat("Tomato_ExplosionForce", 0.f), 1.f);
    EXPECT_FALSE(buy->interactable);
    pw.tw.StepSeconds(0.6f);
    EXPECT_NEAR(panel->transform()->localScale().x, 1.f, 1e-4f);
    EXPECT_NEAR(panel->GetComponent<CanvasGroup>()->alpha, 1.f, 1e-4f);
    // Together with the 0.6 above this makes 1.1 seconds, just past the one-second lock.
    pw.tw.StepSeconds(0.5f);
    EXPECT_TRUE(buy->interactable);
    // Its close button puts it away again.
    Transform* close = panel->transform()->Find("Panel/CloseButton");
    ASSERT_NE(close, nullptr);
    close->gameObject()->GetComponent<Button>()->onClick.Invoke();
    pw.tw.Step();
    EXPECT_EQ(panel->transform()->localScale().x, 0.f);
}

TEST_F(UpgradeShopTest, APurchaseSurvivesARestartAndTheNextTomatoCarriesIt) {
    OpenShop(100);
    card = pw.Get<UpgradeButton>("Tomato_Mass");
    // `buy` still belongs to the explosion-force card, so the click goes through the mass card's
    // own button.
    card->upgradeButton->onClick.Invoke();
    pw.tw.Step();
    EXPECT_EQ(ScoreManager::instance->currentCoins, 0);
    // The game restarts: the store is read back from its file.
    SaveStore::Open(pw.dir() / "save.json");
    // The default of -1 tells a missing key from a saved balance of zero.
    EXPECT_EQ(SaveStore::Instance().GetInt("Coins", -1), 0);
    EXPECT_EQ(SaveStore::Instance().GetInt("Tomato_Mass_Level", 0), 2);
    // One step above the tomato's own default: 3 + 0.5.
    EXPECT_FLOAT_EQ(SaveStore::Instance().GetFloat("Tomato_Mass", 0.f), 3.5f);
    ASSERT_TRUE(pw.tw.Load("Level 1"));
    ReplayDriver driver(pw.tw.world());
    ASSERT_TRUE(driver.WaitForThrowable(600));
    SlingShot* sling = pw.tw->FindObjectOfType<SlingShot>();
    ASSERT_TRUE(sling && sling->BirdToThrow);
    EXPECT_FLOAT_EQ(sling->BirdToThrow->GetComponent<Rigidbody2D>()->mass(), 3.5f);
}

// An edited save cannot mint coins through the shop: the stored level is read into the card's 1..10, so no
// price goes below the base price, and a value outside the card's range is set back to its level's value.
TEST_F(UpgradeShopTest, EditedLevelsAndValuesAreReadIntoTheCardsRange) {
    // A level's value is 1 + 0.5 * (level - 1): level 4 gives 2.5, and 1000 is read as 10 and
    // gives 5.5. The NaN row matters because NaN fails every ordered comparison, so a plain range
    // check can miss it.
    const struct {
        int storedLevel;
        float storedValue;
        int level;      // as the card reads it
        float value;    // as the store then holds it
    } cases[] = {{-3, 1.f, 1, 1.f},          {-1000000, -499997.f, 1, 1.f}, {0, 1.f, 1, 1.f},
                 {4, 2.5f, 4, 2.5f},         {4, 1e30f, 4, 2.5f},           {1000, 5.5f, 10, 5.5f},
                 {2, std::nanf(""), 2, 1.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stored level " + std::to_string(c.storedLevel) + ", value " + std::to_string(c.storedValue));
        // The cases share one store, so what the previous purchase saved must go first.
        pw.store().DeleteAll();
        pw.store().SetInt("Tomato_ExplosionForce_Level", c.storedLevel);
        pw.store().SetFloat("Tomato_ExplosionForce", c.storedValue);
        OpenShop(5000);
        EXPECT_EQ(card->level(), c.level);
        // Unclamped, level -3 would cost 100 + 50 * -4 = -100, and buying would add coins.
        EXPECT_GE(card->cost(), 100);
        EXPECT_FLOAT_EQ(pw.store().GetFloat("Tomato_ExplosionForce", 0.f), c.value);
        if (buy->interactable) Buy();
        EXPECT_LE(ScoreManager::instance->currentCoins, 5000) << "a purchase paid coins out";
    }
}

// A stored mass or force that physics cannot take (infinite, zero, negative, huge) gives the vegetable its own
// default, with one warning, instead of a crash or a launch at 100000 units a second.
TEST_F(UpgradeShopTest, AStoredMassPhysicsCannotTakeFallsBackToTheVegetablesDefault) {
    const float inf = std::numeric_limits<float>::infinity();
    for (float stored : {inf, -inf, 0.f, -5.f, 1e30f, std::nanf("")}) {
        SCOPED_TRACE(stored);
        pw.store().DeleteAll();
        pw.store().SetFloat("Tomato_Mass", stored);
        // A new capture for each value, made before the load so that warnings raised during
        // loading count too.
        LogCapture cap;
        ASSERT_TRUE(pw.tw.Load("Level 1"));
        ReplayDriver driver(pw.tw.world());
        ASSERT_TRUE(driver.WaitForThrowable(600));
        SlingShot* sling = pw.tw->FindObjectOfType<SlingShot>();
        ASSERT_TRUE(sling && sling->BirdToThrow);
        EXPECT_FLOAT_EQ(sling->BirdToThrow->GetComponent<Rigidbody2D>()->mass(), 3.f);
        // Runs further frames so that a warning repeated per frame would push the count above one.
        pw.tw.Step(30);
        int warnings = 0;
        for (const auto& line : cap.Lines()) {
            // The quotes are part of the search, so a line naming "Tomato_Mass_Level" does not
            // match.
            warnings += line.level == LogLevel::Warning && line.text.find("\"Tomato_Mass\"") != std::string::npos;
        }
        EXPECT_EQ(warnings, 1) << cap.Joined();
    }
}

TEST_F(UpgradeShopTest, TheShopSpeaksThePlayersLanguageAfterAPurchaseToo) {
    // Chosen before the shop opens; the purchase then rewrites the labels, which must stay in
    // Turkish.
    Localization::Instance().SelectLanguageByName("Turkish");
    OpenShop(100);
    Buy();
    EXPECT_EQ(Label("ValueText"), "Değer: 1.5");
    EXPECT_EQ(Label("LevelText"), "Seviye: 2");
    EXPECT_EQ(Label("Caption"), "Patlama Gücü");
    EXPECT_EQ(Label("ValuePopup/PopupText"), "1.5");
}

TEST_F(UpgradeShopTest, EachVegetableTabShowsItsOwnCardsAndThoseStartFromTheStore) {
    pw.store().SetInt("Pepper_SpeedBoost_Level", 3);
    pw.store().SetFloat("Pepper_SpeedBoost", 2.3f);
    OpenShop(0);
    // The lookup finds active objects only, so null here means the card's tab is not showing.
    EXPECT_EQ(pw.tw->Find("Pepper_SpeedBoost"), nullptr);
    pw.Get<Button>("TabPepper")->onClick.Invoke();
    pw.tw.Step();
    EXPECT_EQ(pw.tw->Find("Tomato_Mass"), nullptr);
    // Looked up only after the tab click and a step, since the card cannot be found before that.
    card = pw.Get<UpgradeButton>("Pepper_SpeedBoost");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->level(), 3);
    EXPECT_EQ(Label("LevelText"), "Level: 3");
    EXPECT_FLOAT_EQ(pw.store().GetFloat("Pepper_SpeedBoost", 0.f), 2.3f);  // a stored value is never reset
    EXPECT_NE(pw.tw->Find("Pepper_Weight"), nullptr);
}

}  // namespace
}  // namespace vs::test
