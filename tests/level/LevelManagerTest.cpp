/*
 * Checks how a budget of launches turns into a bonus when a level is won, and how the one shared
 * budget object copes with a duplicate and with a change of scene. BudgetBench builds a world in
 * which budget, score keeper and label work together; the tests register launches, complete the
 * level and read the outcome from the remaining count, the log and the label. Completing a level
 * restores the full count, so one bench can play several rounds in a row.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"
#include "tests/level/LevelTestKit.h"

namespace vs::test {
namespace {

// A level with a score keeper whose bonus count-up writes into a label.
class BudgetBench {
  public:
    BudgetBench(int startingBirds, int bonusPerBird) {
        tw.LoadText(R"({"objects": [
          {"id": "bonus", "name": "BonusText", "components": [{"type": "Text"}]},
          {"name": "Score", "components": [{"type": "ScoreManager", "bonusText": "#bonus"}]},
          {"name": "Budget", "components": [{"type": "LevelManager", "startingBirds": )" +
                    std::to_string(startingBirds) + R"(, "bonusPerBird": )" + std::to_string(bonusPerBird) +
                    "}]}]}");
        tw.Step();
        manager = LevelManager::Instance.get();
        label = FindNamed(tw.world(), "BonusText")->GetComponent<Text>();
    }

    void Launch(int times) {
        for (int i = 0; i < times; ++i) manager->RegisterBirdUsed();
    }
    // Lines come back in log order, so the last entry is the newest bonus. With a start position
    // of 0, rfind can match only at the beginning of a line.
    std::vector<std::string> BonusLines() {
        std::vector<std::string> out;
        for (const LogLine& line : tw.log().Lines()) {
            if (line.text.rfind("Calculated Bonus:", 0) == 0) out.push_back(line.text);
        }
        return out;
    }

    TestWorld tw;
    LevelManager* manager = nullptr;
    Text* label = nullptr;
};

struct BudgetCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    int startingBirds;
    int bonusPerBird;
    int launches;
    // Not clamped at zero: a budget of 3 after 5 launches gives -2.
    int remainingBeforeWin;
    const char* bonusLine;  // empty: no bonus paid
    const char* countUp;    // what the bonus label shows once counted up; empty: never written
};

// GoogleTest picks this up by overload and prints the case name in failure messages.
void PrintTo(const BudgetCase& c, std::ostream* os) { *os << c.name; }

class LevelManagerBudget : public testing::TestWithParam<BudgetCase> {};

TEST_P(LevelManagerBudget, PaysForWhatIsLeftOfTheBudget) {
    const BudgetCase& c = GetParam();
    BudgetBench bench(c.startingBirds, c.bonusPerBird);
    bench.Launch(c.launches);
    EXPECT_EQ(bench.manager->RemainingBirds(), c.remainingBeforeWin);

    bench.manager->CompleteLevel();
    EXPECT_EQ(bench.manager->RemainingBirds(), c.startingBirds);
    // The label reaches its final figure over time, so it is read only after the count-up has had
    // 2.2 s to run.
    bench.tw.StepSeconds(2.2f);
    std::vector<std::string> lines = bench.BonusLines();
    if (*c.bonusLine) {
        // Comparing whole lists also fails if the bonus is paid twice.
        EXPECT_EQ(lines, std::vector<std::string>{c.bonusLine});
    } else {
        EXPECT_TRUE(lines.empty());
    }
    EXPECT_EQ(bench.label->text, c.countUp);
}

// In the first row 5 - 2 = 3 birds are left and pay 3 × 1000. In the last row 4 birds bring 4000
// from the keeper, while the label shows 4 × 500 = 2000.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelManagerBudget,
    testing::Values(BudgetCase{"WonWithSecondLaunch", 5, 1000, 2, 3,
                               "Calculated Bonus: 3000 (Birds: 3, Multiplier: 1)", "+3000"},
                    BudgetCase{"WonWithLastLaunch", 5, 1000, 5, 0, "", ""},
                    BudgetCase{"MoreLaunchesThanBudget", 3, 1000, 5, -2, "", ""},
                    // The count-up uses this budget's own rate, apart from the points the keeper adds.
                    BudgetCase{"CountUpUsesOwnRate", 5, 500, 1, 4,
                               "Calculated Bonus: 4000 (Birds: 4, Multiplier: 1)", "+2000"}),
    [](const testing::TestParamInfo<BudgetCase>& p) { return std::string(p.param.name); });

// The last launch of the budget breaks the chain of consecutive bonuses: the next bonus is at 1×, not 1.5×.
TEST(LevelManagerBudget, LastLaunchResetsConsecutiveBonus) {
    struct Row {
        int launchesOfLostRound;
        const char* lastBonus;
    };
    // Without a lost round the second bonus follows the first directly: 4 × 1000 × 1.5 = 6000.
    // With five launches in between, that round leaves 0 birds and pays nothing, and the next
    // bonus is 4 × 1000 × 1 = 4000.
    for (Row row : {Row{0, "Calculated Bonus: 6000 (Birds: 4, Multiplier: 1.5)"},
                    Row{5, "Calculated Bonus: 4000 (Birds: 4, Multiplier: 1)"}}) {
        SCOPED_TRACE(row.launchesOfLostRound);
        BudgetBench bench(5, 1000);
        bench.Launch(1);
        bench.manager->CompleteLevel();
        if (row.launchesOfLostRound) {
            bench.Launch(row.launchesOfLostRound);
            bench.manager->CompleteLevel();
        }
        bench.Launch(1);
        bench.manager->CompleteLevel();
        ASSERT_FALSE(bench.BonusLines().empty());
        EXPECT_EQ(bench.BonusLines().back(), row.lastBonus);
    }
}

TEST(LevelManagerSingleton, SecondInstanceRemovesItsObject) {
    TestWorld tw;
    tw.LoadText(R"({"objects": [
      {"name": "First", "components": [{"type": "LevelManager"}]},
      {"name": "Second", "components": [{"type": "LevelManager", "startingBirds": 9}]}]})");
    tw.Step();
    EXPECT_EQ(CountNamed(tw.world(), "Second"), 0);
    ASSERT_TRUE(LevelManager::Instance);
    EXPECT_EQ(LevelManager::Instance->gameObject()->name, "First");
    LevelManager::Instance->RegisterBirdUsed();
    // The default budget of 5 less one launch; the removed object's budget would have given 9 - 1
    // = 8.
    EXPECT_EQ(LevelManager::Instance->RemainingBirds(), 4);

    // The next scene's budget takes over from the one destroyed with the old scene.
    tw.LoadText(R"({"objects": [{"name": "Next", "components": [{"type": "LevelManager"}]}]})", "Next");
    tw.Step();
    ASSERT_TRUE(LevelManager::Instance);
    EXPECT_EQ(LevelManager::Instance->gameObject()->name, "Next");
    // A full 5, not 4: the launch registered in the old scene does not carry over.
    EXPECT_EQ(LevelManager::Instance->RemainingBirds(), 5);
}

TEST(LevelManagerBudget, WithoutScoreKeeperStillResetsTheCount) {
    TestWorld tw;
    tw.LoadText(R"({"objects": [{"name": "Budget", "components": [{"type": "LevelManager"}]}]})");
    tw.Step();
    LevelManager* manager = LevelManager::Instance.get();
    manager->RegisterBirdUsed();
    manager->CompleteLevel();
    EXPECT_TRUE(tw.log().Contains("ScoreManager instance not found!"));
    EXPECT_EQ(manager->RemainingBirds(), 5);
}

}  // namespace
}  // namespace vs::test
