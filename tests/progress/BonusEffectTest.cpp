/*
 * Plays the end-of-level bonus in a small scene built from JSON text and in the preview scene.
 * ShowBonus fills the panel's texts, switches on stars with their sparks and runs a timed pop-in
 * and hide. ScoreManager's CalculateBirdBonus adds the score and the first coins at once, then
 * five more after thirty coin images have been launched. The tests move the scene's time forward
 * with StepSeconds and look at the state between the stages.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/progress/BonusEffect.h"
#include "game/progress/ScoreManager.h"
#include "tests/progress/ProgressFixture.h"

namespace vs::test {
namespace {

// One star object with its id, so Star(3) can be referenced as "#s3". The text ends in a comma, so
// another sibling must follow it in the array or the JSON is invalid.
std::string Star(int i) {
    std::string n = std::to_string(i);
    return R"({"id": "s)" + n + R"(", "name": "Star)" + n +
           R"(", "components": [{"type": "RectTransform"}, {"type": "Image"}]},)";
}
// Also ends in a comma and needs a sibling after it. With playOnAwake off, a playing spark can
// only have been started by the bonus.
std::string Spark(int i) {
    std::string n = std::to_string(i);
    return R"({"id": "p)" + n + R"(", "name": "Spark)" + n +
           R"(", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},)";
}

// A bonus panel with five stars and five sparks, a score keeper that calls it, and a coin counter.
std::string BonusScene() {
    // The panel's scale of 2 differs from the default on purpose of the pop-in check, which
    // expects this value and not 1. Star and spark lists run in parallel: the same index belongs
    // to the same vegetable. "#counter" is both the target of the flying coins and the label that
    // shows the total.
    return R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": "counter", "name": "Counter", "position": [300, 200],
         "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        )" +
           Spark(0) + Spark(1) + Spark(2) + Spark(3) + Spark(4) + R"(
        {"id": "panel", "name": "Panel", "scale": 2,
         "components": [{"type": "RectTransform"}, {"type": "Image"}],
         "children": [
          )" +
           Star(0) + Star(1) + Star(2) + Star(3) + Star(4) + R"(
          {"id": "amount", "name": "Amount", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
          {"id": "desc", "name": "Desc", "components": [{"type": "RectTransform"}, {"type": "Text"}]}
        ]}
      ]},
      {"id": "bonus", "name": "Bonus", "components": [{"type": "BonusEffect", "bonusPanel": "#panel",
        "bonusText": "#amount", "descriptionText": "#desc",
        "starImages": ["#s0", "#s1", "#s2", "#s3", "#s4"],
        "starParticles": ["#p0", "#p1", "#p2", "#p3", "#p4"],
        "bonusSounds": ["audio/bonus_fanfare.wav", "audio/level_win.wav"],
        "bonusFormat": "MyStringTable/BonusAmount", "singleFruitLeft": "MyStringTable/SingleFruitLeft",
        "multipleFruitsLeft": "MyStringTable/MultipleFruitsLeft",
        "coinPrefab": "@TestCoin", "coinDestination": "#counter",
        "coinsLocalizedString": "MyStringTable/Coins"}]},
      {"name": "Keeper", "components": [{"type": "ScoreManager", "bonusEffect": "#bonus",
        "coinText": "#counter",
        "coinsLocalizedString": "MyStringTable/Coins"}]}
    ]})";
}

// Loads the scene and steps it once, so components have started before a test looks at them.
// `bonus` points into that scene; a test that loads another one must not go on using it.
class BonusEffectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(w.tw.LoadText(BonusScene()));
        w.tw.Step();
        bonus = w.Get<BonusEffect>("Bonus");
        ASSERT_NE(bonus, nullptr);
    }
    std::string Of(const Ref<Text>& t) { return t ? t->text : "<unset>"; }
    // Reads the star's own active flag. The index must be below 5, the number of stars in the
    // scene.
    bool StarShown(int i) { return bonus->starImages[static_cast<size_t>(i)]->gameObject()->activeSelf(); }

    ProgressWorld w;
    BonusEffect* bonus = nullptr;
};

TEST_F(BonusEffectTest, PanelStartsHiddenAndShowsOneStarWithSparksPerVegetableLeft) {
    Ref<GameObject> panel = bonus->bonusPanel;
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->transform()->localScale().x, 0.f);

    bonus->ShowBonus(3000, 3);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Of(bonus->bonusText), "Bonus +3000");
    EXPECT_EQ(Of(bonus->descriptionText), "3 vegetables left!");
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(StarShown(i), i < 3);
        EXPECT_EQ(bonus->starParticles[static_cast<size_t>(i)]->isPlaying(), i < 3);
    }

    // Pops in to its designed scale (2), stays, and is hidden again after 0.5 + 0.3 + 3 + 0.3 s.
    w.tw.StepSeconds(1.f);
    // At 1.0 s the first two stages (0.5 + 0.3) are over, so the scale has settled. The whole
    // sequence lasts 4.1 s, which is why the panel is still up at 4.0 and gone at 4.15.
    EXPECT_NEAR(panel->transform()->localScale().x, 2.f, 1e-3f);
    w.tw.StepSeconds(3.f);  // 4.0 s
    EXPECT_TRUE(panel->activeSelf());
    w.tw.StepSeconds(0.15f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->transform()->localScale().x, 0.f);
}

TEST_F(BonusEffectTest, FewerThanTwoVegetablesUseTheSingularLineAndExtraStarsAreIgnored) {
    struct Case {
        int stars;
        std::string description;
        int shown;
    };
    // The calls follow each other on one effect with no time in between, so each must undo the
    // last: after one star, a call with 0 has to switch that star off again. Seven exceeds the
    // five star slots and must stay within them without logging an error.
    for (Case c : {Case{1, "1 vegetable left!", 1}, Case{0, "1 vegetable left!", 0},
                   Case{7, "7 vegetables left!", 5}}) {
        SCOPED_TRACE(c.stars);
        w.tw.log().Clear();
        bonus->ShowBonus(100, c.stars);
        EXPECT_EQ(Of(bonus->descriptionText), c.description);
        int shown = 0;
        for (int i = 0; i < 5; ++i) shown += StarShown(i) ? 1 : 0;
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(w.tw.log().CountLevel(LogLevel::Error), 0);
    }
}

TEST_F(BonusEffectTest, BirdBonusPaysItsCoinsAtOnceAndFiveMoreAfterThirtyCoinsFlew) {
    w.store().SetInt("Coins", 7);
    w.store().Save();
    // Loaded again after the save so that a new ScoreManager starts with the stored 7 coins. The
    // instance is fetched only afterwards, because the one from SetUp belongs to the earlier
    // scene.
    ASSERT_TRUE(w.tw.LoadText(BonusScene()));
    w.tw.Step();
    ScoreManager& keeper = *ScoreManager::instance;
    EXPECT_EQ(keeper.currentCoins, 7);

    // Three birds give 3 * 1000 points and one coin each: 7 + 3 = 10 immediately, and 10 + 5 = 15
    // once the launches are done.
    keeper.CalculateBirdBonus(3);
    EXPECT_EQ(keeper.GetScore(), 3000);
    EXPECT_EQ(keeper.currentCoins, 10);
    EXPECT_EQ(w.TextOf("Counter"), "Coins: 10");

    w.tw.StepSeconds(2.9f);  // launches are 0.1 s apart: not done yet
    EXPECT_EQ(keeper.currentCoins, 10);
    // Loose bounds, as the exact number launched by 2.9 s depends on how steps fall against the
    // 0.1 s interval.
    EXPECT_GT(CoinProbe::created, 20);
    EXPECT_LT(CoinProbe::created, 30);
    w.tw.StepSeconds(0.8f);
    EXPECT_EQ(CoinProbe::created, 30);
    EXPECT_EQ(keeper.currentCoins, 15);
    // The stored value is checked as well as the live one: the extra coins must have been saved,
    // not just shown.
    EXPECT_EQ(w.Durable("Coins"), 15);
    EXPECT_EQ(w.TextOf("Counter"), "Coins: 15");
    EXPECT_EQ(w.tw.log().Count("Ödül süreci tamamlandı"), 1);
    // The extra coins are paid when the launches finish, while images may still be in flight.
    // These seconds let the last of them land.
    w.tw.StepSeconds(3.f);
    EXPECT_EQ(CoinProbe::destroyed, 30);  // every image landed and went
}

// The preview scene plays a bonus of three vegetables through the shipped bonus panel template.
TEST(BonusTestScene, ShowsTheBonusAndBanksItsCoins) {
    ProgressWorld w;
    ASSERT_TRUE(w.tw.Load("BonusTest"));
    w.tw.StepSeconds(1.f);
    // Find returns null for the panel once it is hidden, so finding it here also shows that it is
    // up.
    GameObject* panel = w.tw->Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(w.TextOf("Amount"), "Bonus +3000");
    EXPECT_EQ(w.TextOf("Description"), "3 vegetables left!");
    w.tw.StepSeconds(4.f);
    // No coins were stored beforehand: 0 + 3 for the vegetables + 5 after the flight. At 5 s in
    // total both the launches and the 4.1 s panel sequence are over.
    EXPECT_EQ(ScoreManager::instance->currentCoins, 8);
    EXPECT_EQ(w.TextOf("CoinLabel"), "Coins: 8");
    EXPECT_EQ(w.TextOf("ScoreLabel"), "Score: 3000");
    EXPECT_EQ(w.tw->Find("Panel"), nullptr);  // hidden again
    EXPECT_EQ(w.tw.log().CountLevel(LogLevel::Error), 0);
}

}  // namespace
}  // namespace vs::test
