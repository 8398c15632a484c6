/*
 * Checks the playtest's simulation and the rules that judge its figures. The first test plays
 * Level 1 through `PlaytestLevel` and `PlayAttempt` and compares the results; the others play
 * nothing and hand made-up figures, win rates or a parsed record to the JSON conversion, the
 * interval, the band and curve rules and the matching of accepted faults. Several fault texts are
 * compared word for word, so rewording a message or moving a bound means changing the strings here
 * too.
 */
#include <gtest/gtest.h>

#include "game/match/Playtest.h"
#include "tests/support/TestWorld.h"

namespace vs::test {
namespace {

// The inner scope ends the probe before the console is silenced, because the probe's destructor
// turns console logging back on and would undo it. The root is copied out while its world still
// lives.
std::string Assets() {
    std::string root;
    {
        TestWorld probe;
        root = probe->assetRoot();
    }
    Log::SetConsoleEnabled(false);
    return root;
}

// The figures are a pure function of the seed: the thread count only changes who plays which attempt.
TEST(PlaytestTest, FiguresDependOnTheSeedAndNotOnTheThreadCount) {
    PlaytestOptions options;
    options.attempts = 12;
    options.models = {PlayerModel::Casual, PlayerModel::Aiming};
    options.perturbations = 6;
    options.threads = 1;
    const std::string assets = Assets();
    LevelFigures one = PlaytestLevel(assets, "Level 1", options);
    options.threads = 3;
    LevelFigures three = PlaytestLevel(assets, "Level 1", options);
    EXPECT_EQ(FiguresToJson(one, 12, 1), FiguresToJson(three, 12, 1));
    // Every run played from a world of its own instead of a copy of the level at its first throw.
    options.forked = false;
    LevelFigures fresh = PlaytestLevel(assets, "Level 1", options);
    EXPECT_EQ(FiguresToJson(one, 12, 1), FiguresToJson(fresh, 12, 1));
    options.forked = true;
    ASSERT_EQ(one.models.size(), 2u);
    EXPECT_EQ(one.models[0].attempts, 12);
    EXPECT_EQ(one.perturbations, 6);
    EXPECT_GT(one.bestPossible, 0);
    EXPECT_GT(one.pigPixels, 0.f);

    options.threads = 1;
    options.seed = 2;
    options.surveys = false;
    // Written below with the same trailing arguments as `one`, and compared by the casual entry
    // alone, so neither those arguments nor the skipped surveys can account for the difference.
    LevelFigures other = PlaytestLevel(assets, "Level 1", options);
    std::vector<AttemptResult> a, b;
    for (int i = 0; i < 8; ++i) {
        // Each seed from 1000 to 1007 is played twice in a row, so state left behind by the first
        // play would show as a different result in the second.
        a.push_back(PlayAttempt(assets, "Level 1", PlayerModel::Casual, 1000 + i));
        b.push_back(PlayAttempt(assets, "Level 1", PlayerModel::Casual, 1000 + i));
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(a[i].won, b[i].won);
        EXPECT_EQ(a[i].score, b[i].score);
        EXPECT_EQ(a[i].throws, b[i].throws);
        EXPECT_GE(a[i].throws, 1);
    }
    // A different seed is a different sample (these twelve casual attempts are not all alike).
    EXPECT_NE(FiguresToJson(one, 12, 1)["casual"], FiguresToJson(other, 12, 1)["casual"]);
}

TEST(PlaytestTest, RecordedFiguresReadBackAsWritten) {
    LevelFigures f;
    f.scene = "Level 9";
    f.budget = 6;
    f.bestPossible = 12300;
    f.introduces = {"Potato"};
    f.perturbations = 40;
    f.perturbationWins = 31;
    f.scoringPulls = {0.6f, 0.8f, 1.f};
    f.pigPixels = 41.f;
    f.structureShare = 0.42f;
    ModelFigures m;
    m.model = PlayerModel::AimingNoTap;
    m.attempts = 1000;
    m.wins = 250;
    m.winRate = 0.25;
    m.silver = 0.5;
    f.models = {m};
    LevelFigures back = FiguresFromJson("Level 9", FiguresToJson(f, 1000, 7));
    // JSON against JSON covers only what the writer puts out, since a field it dropped would be
    // missing on both sides. The model and its wins are therefore also read from the struct.
    EXPECT_EQ(FiguresToJson(back, 1000, 7), FiguresToJson(f, 1000, 7));
    ASSERT_EQ(back.models.size(), 1u);
    EXPECT_EQ(back.models[0].model, PlayerModel::AimingNoTap);
    EXPECT_EQ(back.models[0].wins, 250);
}

TEST(PlaytestTest, WilsonIntervalsHoldTheRateAndWidenWithFewerAttempts) {
    // The bounds fit z = 1.96: no wins in 100 still leave an upper bound of 3.84 / 103.84 = 0.037,
    // and 50 in 100 give 0.5 give or take 0.096, which shrinks to 0.031 at 1000 attempts.
    struct Case {
        int wins, n;
        double low, high;
    } cases[] = {{0, 100, 0.0, 0.037}, {100, 100, 0.963, 1.0}, {50, 100, 0.404, 0.596}, {500, 1000, 0.469, 0.531}};
    for (const Case& c : cases) {
        double low = 0, high = 0;
        WilsonInterval(c.wins, c.n, low, high);
        EXPECT_NEAR(low, c.low, 0.002) << c.wins << "/" << c.n;
        EXPECT_NEAR(high, c.high, 0.002) << c.wins << "/" << c.n;
    }
    double low95 = 0, high95 = 0, low999 = 0, high999 = 0;
    WilsonInterval(30, 100, low95, high95);
    WilsonInterval(30, 100, low999, high999, 3.29);
    EXPECT_LT(low999, low95);
    EXPECT_GT(high999, high95);
}

// A level that meets every band, then each band broken in turn.
TEST(PlaytestTest, BandFaultsNameEachBandALevelLeaves) {
    auto model = [](PlayerModel which, double rate, double silver = 0.6) {
        ModelFigures m;
        m.model = which;
        m.attempts = 1000;
        m.wins = static_cast<int>(rate * 1000);
        m.winRate = rate;
        WilsonInterval(m.wins, 1000, m.low, m.high);
        m.silver = silver;
        return m;
    };
    LevelFigures good;
    good.budget = 6;
    good.bestPossible = 15500;
    good.perturbations = 40;
    good.perturbationWins = 30;
    good.scoringPulls = {0.6f, 0.7f, 1.f};
    good.pigPixels = 40;
    good.structureShare = 0.4f;
    good.introduces = {"Cucumber"};
    good.models = {model(PlayerModel::Casual, 0.4), model(PlayerModel::Aiming, 0.8), model(PlayerModel::AimingNoTap, 0.3)};
    EXPECT_TRUE(BandFaults(3, good, false).empty());
    EXPECT_TRUE(BandFaults(5, good, false).empty());

    struct Case {
        int number;
        // A change must break one band and leave the others whole. Level 1 therefore also gets
        // casual at 60 %, and the case with aiming at 20 % clears `introduces`, because aiming
        // below the 30 % won without taps would make the new ability indecisive as well.
        std::function<void(LevelFigures&)> change;
        std::string fault;
    } cases[] = {
        {1, [&](LevelFigures& f) { f.models[0] = model(PlayerModel::Casual, 0.6); }, "aiming wins 80.0 %, under 90.0 %"},
        {3, [&](LevelFigures& f) { f.models[0] = model(PlayerModel::Casual, 0.2); }, "casual wins 20.0 %, under 30.0 %"},
        {7, [&](LevelFigures& f) { f.models[1] = model(PlayerModel::Aiming, 0.2), f.introduces.clear(); },
         "aiming wins 20.0 %, under 25.0 %"},
        {7, [](LevelFigures& f) { f.budget = 9; }, "budget of 9 vegetables, not 3 to 8"},
        {10, [](LevelFigures& f) { f.bestPossible = 14000; }, "best possible score 14000, under 15000"},
        {7, [](LevelFigures& f) { f.perturbationWins = 19; }, "the replay forgives 19 of 40 perturbations, under half"},
        {7, [](LevelFigures& f) { f.scoringPulls = {0.7f, 1.f}; }, "no plain pull of 60 % scores"},
        {7, [&](LevelFigures& f) { f.models[1] = model(PlayerModel::Aiming, 0.8, 0.4); }, "silver on 40.0 % of the aiming wins, under half"},
        {7, [&](LevelFigures& f) { f.models[2] = model(PlayerModel::AimingNoTap, 0.5); },
         "the new ability is not decisive: 80.0 % with taps, 50.0 % without"},
        {7, [](LevelFigures& f) { f.pigPixels = 30; }, "pigs 30 px tall, under 36"},
        {7, [](LevelFigures& f) { f.structureShare = 0.2f; }, "pieces span 20.0 % of the view, under 35 %"},
    };
    for (const Case& c : cases) {
        // A fresh copy keeps the changes from piling up. The whole list is compared, so a second
        // fault fails the case just as a missing one does.
        LevelFigures f = good;
        c.change(f);
        std::vector<std::string> faults = BandFaults(c.number, f, false);
        EXPECT_EQ(faults, std::vector<std::string>{c.fault}) << "Level " << c.number;
    }
    // On Level 1 tapping may cost a fifth, no more.
    LevelFigures first = good;
    // Aiming at 92 % against 99 % without taps costs 7 points and passes; at 75 % the cost is 24
    // points.
    first.models = {model(PlayerModel::Casual, 0.6), model(PlayerModel::Aiming, 0.92), model(PlayerModel::AimingNoTap, 0.99)};
    EXPECT_TRUE(BandFaults(1, first, false).empty());
    first.models[1] = model(PlayerModel::Aiming, 0.75);
    EXPECT_EQ(BandFaults(1, first, false).size(), 2u);  // under 90 %, and taps cost more than a fifth
    // A sample is judged by its interval: 22 of 100 may still be a level of 25 %.
    LevelFigures sampled = good;
    sampled.introduces.clear();
    sampled.models[1].attempts = 100, sampled.models[1].wins = 22, sampled.models[1].winRate = 0.22;
    // 22 of 100 gives an interval of about 0.15 to 0.31. It reaches past 0.25, so the sampled
    // judgement passes, while the plain rate of 0.22 does not.
    WilsonInterval(22, 100, sampled.models[1].low, sampled.models[1].high);
    EXPECT_TRUE(BandFaults(7, sampled, true).empty());
    EXPECT_FALSE(BandFaults(7, sampled, false).empty());
}

// A record may accept a band its level cannot meet; only faults that begin with an accepted text pass.
TEST(PlaytestTest, AcceptedFaultsComeFromTheLevelsRecordAndMatchByTheirStart) {
    // The number in the list is skipped instead of failing the read. The accepted text stops
    // before the percentages, so it still matches when a new run measures other rates.
    const auto record = nlohmann::json::parse(R"({"score": 1, "acceptedFaults": ["the new ability is not decisive", 3, ""]})");
    const std::vector<std::string> accepted = AcceptedFaults(record);
    ASSERT_EQ(accepted, std::vector<std::string>{"the new ability is not decisive"});
    EXPECT_TRUE(IsAccepted("the new ability is not decisive: 82.0 % with taps, 79.0 % without", accepted));
    EXPECT_FALSE(IsAccepted("aiming wins 20.0 %, under 25.0 %", accepted));
    EXPECT_TRUE(AcceptedFaults(nlohmann::json::parse(R"({"score": 1})")).empty());
}

TEST(PlaytestTest, CurveFaultsWantEachWorldToFallToItsSetPieceAndTheNextToOpenEasier) {
    std::vector<double> sawtooth{0.95, 0.85, 0.8, 0.6, 0.4, 0.7, 0.6, 0.5, 0.45, 0.3};
    EXPECT_TRUE(CurveFaults(sawtooth).empty());
    std::vector<double> flatWorld = sawtooth;
    flatWorld[2] = 0.3;  // as hard as its set piece
    // Level 4, at 0.6, is now easier than Level 3 too, yet one fault is expected: these two are
    // held against the set piece and not against each other.
    EXPECT_EQ(CurveFaults(flatWorld), std::vector<std::string>{"Level 3 is not easier than Level 5"});
    std::vector<double> hardOpening = sawtooth;
    hardOpening[5] = 0.35;  // the second world opens harder than the first one's set piece, and than its own levels
    // Index 5 is Level 6. The two faults are searched for, not compared as a whole list, so
    // further faults from the same change are allowed.
    std::vector<std::string> faults = CurveFaults(hardOpening);
    EXPECT_NE(std::find(faults.begin(), faults.end(), "Level 6 is not easier than Level 5"), faults.end());
    EXPECT_NE(std::find(faults.begin(), faults.end(), "Level 7 is not harder than Level 6"), faults.end());
}

}  // namespace
}  // namespace vs::test
