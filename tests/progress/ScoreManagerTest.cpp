/*
 * Checks how the score keeper loads, changes, shows and saves scores, coins, high scores and
 * unlocked levels. A test first fills the store, then Load builds a scene around one keeper and
 * steps it once so that it starts and reads those values. The test then calls the keeper directly
 * and compares three places: the labels through TextOf, the live store through store(), and the
 * file through Durable, which sees only what was really saved. Tables of cases cover the
 * boundaries, and cases that share a test clear the store between them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/localization/Localization.h"
#include "engine/ui/Slider.h"
#include "game/progress/ScoreManager.h"
#include "tests/progress/ProgressFixture.h"

namespace vs::test {
namespace {

// A score keeper with every label, the bar and English captions; `extra` adds keeper fields.
std::string KeeperScene(const std::string& extra = "", bool withScoreText = true) {
    // Each entry ends with a comma, so another object must follow the last label; the bar does.
    auto label = [](const std::string& id, const std::string& name) {
        return R"({"id": ")" + id + R"(", "name": ")" + name +
               R"(", "components": [{"type": "RectTransform"}, {"type": "Text"}]},)";
    };
    // Without this field the Score object still exists in the scene, but the keeper has no
    // reference to it.
    std::string scoreField = withScoreText ? R"("scoreText": "#score",)" : "";
    // `extra` is pasted straight after the last keeper field, so it has to begin with a comma, as
    // in `, "currentLevel": 4`.
    return R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           label("score", "Score") + label("scoreB", "ScoreBonus") + label("high", "High") +
           label("highB", "HighBonus") + label("coin", "Coin") + label("total", "Total") +
           label("totalCoin", "TotalCoin") + label("count", "BonusCount") + R"(
        {"id": "bar", "name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider"}]}
      ]},
      {"name": "Keeper", "components": [{"type": "ScoreManager", )" +
           scoreField + R"(
        "scoreTextBonus": "#scoreB", "highScoreText": "#high", "highScoreTextBonus": "#highB",
        "coinText": "#coin", "totalScoreText": "#total", "totalCoinText": "#totalCoin", "bonusText": "#count",
        "scoreBar": "#bar",
        "scoreLocalizedString": "MyStringTable/Score", "highScoreLocalizedString": "MyStringTable/HighScore",
        "coinsLocalizedString": "MyStringTable/Coins",
        "totalScoreLocalizedString": "MyStringTable/TotalScore",
        "totalCoinsLocalizedString": "MyStringTable/TotalCoins")" +
           extra + R"(}]}
    ]})";
}

class ScoreManagerTest : public ::testing::Test {
  protected:
    ScoreManager& Keeper() {
        EXPECT_TRUE(ScoreManager::instance);
        return *ScoreManager::instance;
    }
    // Stored values must be set before this call, because the keeper reads them when it starts
    // during the step. Calling it again replaces the scene, and with it the keeper, as a restart
    // of the level would.
    void Load(const std::string& extra = "", bool withScoreText = true) {
        ASSERT_TRUE(w.tw.LoadText(KeeperScene(extra, withScoreText), "Level"));
        w.tw.Step();
    }
    ProgressWorld w;
};

TEST_F(ScoreManagerTest, StartLoadsStoredValuesAndWritesEveryLabel) {
    w.store().SetInt("Level4_HighScore", 900);
    w.store().SetInt("Coins", 12);
    w.store().SetInt("Level1_CurrentScore", 100);
    w.store().SetInt("Level25_CurrentScore", 20);
    w.store().SetInt("Level26_CurrentScore", 5000);  // beyond the counted levels
    Load(R"(, "currentLevel": 4)");
    EXPECT_EQ(w.TextOf("Score"), "Score: 0");
    EXPECT_EQ(w.TextOf("ScoreBonus"), "Score: 0");
    EXPECT_EQ(w.TextOf("High"), "High score: 900");
    EXPECT_EQ(w.TextOf("HighBonus"), "High score: 900");
    EXPECT_EQ(w.TextOf("Coin"), "Coins: 12");
    // Only levels 1 to 25 are summed: 100 + 20 = 120, without the 5000 of level 26.
    EXPECT_EQ(w.TextOf("Total"), "Total score: 120");
    EXPECT_EQ(w.TextOf("TotalCoin"), "Total coins: 12");
    EXPECT_EQ(ScoreManager::CalculateTotalScore(), 120);
    // The bar is scaled to the high score, so it is full when the record is reached.
    EXPECT_EQ(w.Get<Slider>("Bar")->maxValue(), 900.f);

    // Captions are looked up each time a label is written, so they follow the language.
    Localization::Instance().SetSelectedLanguage(LanguageType::Turkish);
    // Scores may go below zero. The total stays at 120 because it is summed from stored scores,
    // and the running score is stored only by EndLevel.
    Keeper().AddScore(-30);
    w.tw.Step();
    EXPECT_EQ(w.TextOf("Score"), "Skor: -30");
    EXPECT_EQ(w.TextOf("Total"), "Toplam skor: 120");
}

TEST_F(ScoreManagerTest, EachScoreLabelUpdatesWithoutTheOther) {
    Load("", /*withScoreText=*/false);
    Keeper().AddScore(40);
    EXPECT_EQ(w.TextOf("ScoreBonus"), "Score: 40");
    EXPECT_EQ(w.TextOf("Score"), "");  // not wired, never written
}

TEST_F(ScoreManagerTest, HighScoreIsSavedTheMomentItIsBeatenAndKeptAfterALoss) {
    w.store().SetInt("Level2_HighScore", 300);
    // Puts 300 in the file, so the next Durable check shows an untouched record and not a missing
    // key.
    w.store().Save();
    Load(R"(, "currentLevel": 2)");
    Keeper().AddScore(250);
    EXPECT_EQ(w.Durable("Level2_HighScore"), 300);  // not beaten yet
    // 250 + 100 = 350 passes 300, and this one call has to update the record, its label and the
    // bar's maximum.
    Keeper().AddScore(100);
    EXPECT_EQ(w.Durable("Level2_HighScore"), 350);  // durable at once, mid-level
    EXPECT_EQ(w.TextOf("High"), "High score: 350");
    EXPECT_EQ(w.Get<Slider>("Bar")->maxValue(), 350.f);
    w.tw.Step();
    EXPECT_EQ(w.Get<Slider>("Bar")->value(), 350.f);

    // The level is lost and restarted: the new keeper starts at 0 against the saved high score.
    Load(R"(, "currentLevel": 2)");
    EXPECT_EQ(Keeper().GetScore(), 0);
    EXPECT_EQ(w.TextOf("High"), "High score: 350");
    // The running score of an unfinished level leaves no trace in the store.
    EXPECT_FALSE(w.DurableHas("Level2_CurrentScore"));
}

TEST_F(ScoreManagerTest, SpendCoinsNeedsTheWholeAmountAndSavesEitherWay) {
    struct Case {
        int coins;
        int spend;
        int left;
        bool refused;
    };
    // The two cases sit on either side of the boundary: 4 coins cannot pay 5 and stay at 4, while
    // exactly 5 coins can and leave 0.
    for (Case c : {Case{4, 5, 4, true}, Case{5, 5, 0, false}}) {
        SCOPED_TRACE(c.coins);
        w.store().SetInt("Coins", c.coins);
        Load();
        w.store().SetInt("Unrelated", 1);  // pending, so a save shows in the file
        w.tw.log().Clear();
        Keeper().SpendCoins(c.spend);
        EXPECT_EQ(Keeper().currentCoins, c.left);
        // Saved in both cases: the pending write shows in the file.
        EXPECT_EQ(w.Durable("Unrelated"), 1);
        EXPECT_EQ(w.Durable("Coins"), c.left);
        EXPECT_EQ(w.TextOf("Coin"), "Coins: " + std::to_string(c.left));
        EXPECT_EQ(w.tw.log().Contains("Yeterli coin yok!"), c.refused);
        w.store().DeleteAll();
        w.store().Save();
    }
}

TEST_F(ScoreManagerTest, EndLevelConvertsTheScoreWithoutTheBonusToAtLeastOneCoin) {
    struct Case {
        int score;
        int gain;
    };
    // The gain is score / 1000 in whole coins, but at least 1: 1999 gives 1, 2000 gives 2, 12345
    // gives 12, and 0 still gives 1.
    for (Case c : {Case{0, 1}, Case{1999, 1}, Case{2000, 2}, Case{12345, 12}}) {
        SCOPED_TRACE(c.score);
        w.store().DeleteAll();
        w.store().SetInt("Coins", 10);
        // Level 9 is already unlocked, so finishing level 4 opens nothing and no unlock line
        // appears among the expected log lines.
        w.store().SetInt("levelReached", 9);
        Load(R"(, "currentLevel": 4)");
        w.tw.log().Clear();
        Keeper().AddScore(c.score);
        // The argument differs from currentLevel on purpose: the keys and the converted score
        // belong to level 4, and the 6 shows up only in the first log line.
        Keeper().EndLevel(6);
        const std::string coins = std::to_string(10 + c.gain);
        EXPECT_EQ(w.Durable("Level4_CurrentScore"), c.score);
        EXPECT_EQ(w.Durable("Coins"), 10 + c.gain);
        // A score of 0 does not beat a record of 0, so the key is never written and the default -1
        // comes back.
        EXPECT_EQ(w.Durable("Level4_HighScore", -1), c.score == 0 ? -1 : c.score);
        EXPECT_EQ(w.TextOf("Coin"), "Coins: " + coins);
        EXPECT_EQ(w.TextOf("TotalCoin"), "Total coins: " + coins);
        std::vector<std::string> expected = {
            "EndLevel çağrıldı - Level: 6, Current Level: 4",
            "Level 4 puanı " + std::to_string(c.gain) + " coin'e çevrildi",
            "Level 4 Current Score: " + std::to_string(c.score),
            "Level 4 High Score: " + std::to_string(c.score),
            "Level Reached: 9",
            "Total Coins: " + coins,
        };
        std::vector<std::string> lines;
        // The whole log is compared, so an extra, missing or reordered line fails the test.
        for (const auto& l : w.tw.log().Lines()) lines.push_back(l.text);
        EXPECT_EQ(lines, expected);
    }
}

TEST_F(ScoreManagerTest, EndLevelUnlocksOnlyFromTheHighestUnlockedLevel) {
    struct Case {
        int reached;  // 0: key absent
        int level;
        int after;
    };
    // A level opens only when the one being finished equals levelReached: 3 on 3 gives 4.
    // Replaying 3 with 5 reached changes nothing, and neither does finishing 3 with only 2
    // reached. An absent key counts as 1, so level 1 opens level 2.
    for (Case c : {Case{0, 1, 2}, Case{3, 3, 4}, Case{5, 3, 5}, Case{2, 3, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.reached << " " << c.level);
        w.store().DeleteAll();
        if (c.reached) w.store().SetInt("levelReached", c.reached);
        Load(R"(, "currentLevel": )" + std::to_string(c.level));
        w.tw.log().Clear();
        // Passes currentLevel + 2, which shows that the unlock follows currentLevel and not the
        // argument.
        Keeper().EndLevel(c.level + 2);
        EXPECT_EQ(w.Durable("levelReached", 1), c.after);
        // An absent key is read as 1 here too, so going from no key to 2 counts as an unlock.
        bool unlocked = c.after != (c.reached ? c.reached : 1);
        EXPECT_EQ(w.tw.log().Contains("Yeni level açıldı: " + std::to_string(c.level + 1)), unlocked);
        EXPECT_TRUE(w.tw.log().Contains("Level Reached: " + std::to_string(c.after)));
        // A replay of the level unlocks nothing more.
        Keeper().EndLevel(c.level + 2);
        EXPECT_EQ(w.Durable("levelReached", 1), c.after);
    }
}

TEST_F(ScoreManagerTest, BirdBonusGrowsPerEarlierBonusAndRoundsHalvesToEven) {
    w.store().SetInt("Coins", 0);
    Load(R"(, "baseBonusPerBird": 333)");
    // Zero birds add no score, log no error and do not advance the chain: the next bonus still has
    // multiplier 1.
    Keeper().CalculateBirdBonus(0);
    EXPECT_EQ(Keeper().GetScore(), 0);
    EXPECT_EQ(w.tw.log().CountLevel(LogLevel::Error), 0);

    Keeper().CalculateBirdBonus(1);
    EXPECT_TRUE(w.tw.log().Contains("Calculated Bonus: 333 (Birds: 1, Multiplier: 1)"));
    // 1.5 x 333 x 3 = 1498.5, which goes to the even neighbour.
    Keeper().CalculateBirdBonus(3);
    EXPECT_TRUE(w.tw.log().Contains("Calculated Bonus: 1498 (Birds: 3, Multiplier: 1.5)"));
    EXPECT_EQ(Keeper().GetScore(), 333 + 1498);
    // 333 and 1498 are each worth one coin, the first through the minimum and the second through
    // 1498 / 1000.
    EXPECT_EQ(Keeper().currentCoins, 2);  // at least one coin per bonus
    EXPECT_EQ(w.store().GetInt("Coins"), 2);
    EXPECT_EQ(w.tw.log().Count("BonusEffect reference is missing in ScoreManager!"), 2);
    EXPECT_EQ(w.TextOf("Coin"), "Coins: 2");

    // Third bonus in the chain: 1.5 x 1.5 = 2.25, and 2.25 x 333 = 749.25 rounds to 749.
    Keeper().CalculateBirdBonus(1);
    EXPECT_TRUE(w.tw.log().Contains("Calculated Bonus: 749 (Birds: 1, Multiplier: 2.25)"));
    // The chain breaks when the level's last vegetable is used.
    Keeper().ResetConsecutiveBonus();
    // Back at multiplier 1, so 2 x 333 = 666.
    Keeper().CalculateBirdBonus(2);
    EXPECT_TRUE(w.tw.log().Contains("Calculated Bonus: 666 (Birds: 2, Multiplier: 1)"));
}

// Near the top of the int range every sum stops there: no wrap to a negative balance, in memory or saved.
TEST_F(ScoreManagerTest, CoinsAndScoresSaturateAtTheIntRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    w.store().SetInt("Coins", kMax - 1);
    w.store().SetInt("Level1_CurrentScore", kMax);
    w.store().SetInt("Level2_CurrentScore", kMax);
    Load(R"(, "baseBonusPerBird": 2000000000)");
    // Two stored scores of kMax would overflow a plain int sum.
    EXPECT_EQ(ScoreManager::CalculateTotalScore(), kMax);

    Keeper().AddScore(kMax - 10);
    // kMax - 10 + 100 would pass the limit by 90, so the score stops at kMax.
    Keeper().AddScore(100);
    EXPECT_EQ(Keeper().GetScore(), kMax);
    Keeper().EndLevel(3);  // converts kMax / 1000 coins on top of kMax - 1
    EXPECT_EQ(Keeper().currentCoins, kMax);
    EXPECT_EQ(w.Durable("Coins"), kMax);

    // 2e9 x 3 birds is far beyond an int: the bonus itself is clamped before it is paid.
    Keeper().CalculateBirdBonus(3);
    EXPECT_TRUE(w.tw.log().Contains("Calculated Bonus: 2147483647 (Birds: 3, Multiplier: 1)"));
    EXPECT_EQ(Keeper().GetScore(), kMax);
    EXPECT_EQ(Keeper().currentCoins, kMax);

    // A spend of a negative amount (a mistuned price) cannot overflow the balance either.
    Keeper().SpendCoins(-5);
    EXPECT_EQ(Keeper().currentCoins, kMax);
    Keeper().SpendCoins(kMax);
    EXPECT_EQ(Keeper().currentCoins, 0);
    // The first call gives kMax + min = -1. The second would go below the range and stops at min.
    Keeper().AddScore(std::numeric_limits<int>::min());
    Keeper().AddScore(std::numeric_limits<int>::min());
    EXPECT_EQ(Keeper().GetScore(), std::numeric_limits<int>::min());
    // Converting a float outside the int range is undefined in C++, so the clamp has to come
    // before the cast.
    EXPECT_EQ(ScoreManager::RoundHalfToEven(1e30f), kMax);
    EXPECT_EQ(ScoreManager::RoundHalfToEven(-1e30f), std::numeric_limits<int>::min());
    // The largest float below 2^31; it still fits an int and must come back unclamped.
    EXPECT_EQ(ScoreManager::RoundHalfToEven(2147483520.f), 2147483520);
}

TEST_F(ScoreManagerTest, DefaultFirstBonusPaysAThousandAndACoinPerVegetable) {
    w.store().SetInt("Level1_HighScore", 2500);
    Load();
    // 3 x 1000 = 3000 points, and 3000 / 1000 = 3 coins. 3000 also beats the stored 2500.
    Keeper().CalculateBirdBonus(3);
    EXPECT_EQ(Keeper().GetScore(), 3000);
    EXPECT_EQ(Keeper().currentCoins, 3);
    EXPECT_EQ(w.Durable("Level1_HighScore"), 3000);  // the bonus may beat the high score
}

TEST_F(ScoreManagerTest, BonusCountUpShowsZeroThenReachesTheBonusAfterItsDurationAndHides) {
    Load();
    // Held by reference because TextOf finds active objects only, and this label is inactive at
    // the beginning and end of the count-up.
    Ref<GameObject> label = w.tw->Find("BonusCount");
    label->SetActive(false);
    Keeper().ShowBonusScore(2000);
    EXPECT_EQ(w.TextOf("BonusCount"), "+0");
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(label->transform()->localScale().x, 0.f);

    auto text = [&] { return label->GetComponent<Text>()->text; };
    // Out-quad: half way through the time it shows three quarters of the amount.
    w.tw.Step(60);
    EXPECT_EQ(text(), "+1500");
    w.tw.Step(54);  // 1.9 s
    EXPECT_EQ(text(), "+1995");
    w.tw.Step(7);  // 2.017 s
    EXPECT_EQ(text(), "+2000");
    EXPECT_NEAR(label->transform()->localScale().x, 1.2f, 1e-4f);

    // 121 frames have passed, one more than 2 s, hence the 1/60 taken off to arrive at 2.75 s.
    w.tw.StepSeconds(2.75f - 2.0f - 1.f / 60.f);  // about 2.75 s: still shown, shrinking
    EXPECT_TRUE(label->activeSelf());
    EXPECT_LT(label->transform()->localScale().x, 1.2f);
    w.tw.StepSeconds(0.1f);  // about 2.85 s
    EXPECT_FALSE(label->activeSelf());
}

TEST_F(ScoreManagerTest, ASecondKeeperRemovesItsWholeObject) {
    Load(R"(, "currentLevel": 7)");
    Ref<ScoreManager> first = ScoreManager::instance;
    GameObject* second = w.tw->CreateGameObject("Second");
    second->AddComponent<ScoreManager>();
    // Becomes empty when the object is destroyed, which shows that the object goes and not just
    // its component.
    Ref<GameObject> secondRef = second;
    w.tw.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(ScoreManager::instance == first.get());
    // Level 7 was set on the first keeper only, so the surviving instance is the original.
    EXPECT_EQ(ScoreManager::instance->currentLevel, 7);

    // Gone with its scene: the next scene's keeper takes over.
    ASSERT_TRUE(w.tw.LoadText(R"({"objects": []})", "Empty"));
    EXPECT_FALSE(ScoreManager::instance);
}

}  // namespace
}  // namespace vs::test
