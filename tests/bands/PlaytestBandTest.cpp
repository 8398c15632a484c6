// The difficulty curve, held by samples: each level is played by a hundred attempts of each simulated player
// and must stay in its bands, and near the figures recorded for it at a thousand attempts. A change to the
// physics, a template or a level that makes one too hard, too easy or unforgiving fails here.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "game/RegisterGame.h"
#include "game/match/Playtest.h"

namespace vs::test {
namespace {

// The first three entries of the scene list are not levels: level 1 is scenes[3] and becomes
// names[0] in LevelNames().
constexpr int kFirstLevelIndex = 3;
constexpr int kSampleAttempts = 100;

// A file that cannot be parsed marks the test as failed but does not stop it, so callers must
// still check the shape of what they get back.
nlohmann::json LoadJson(const std::string& path) {
    nlohmann::json doc;
    std::string error;
    if (!SceneLoader::ParseFile(path, doc, error)) ADD_FAILURE() << error;
    return doc;
}

std::vector<std::string> LevelNames() {
    std::vector<std::string> names;
    nlohmann::json build = LoadJson(std::string(VS_SOURCE_ASSETS) + "/build.json");
    // Takes either an object with a "scenes" list or a bare list. Anything else yields no names.
    const nlohmann::json& scenes = build.is_object() && build.contains("scenes") ? build["scenes"] : build;
    if (!scenes.is_array()) return names;
    for (size_t i = kFirstLevelIndex; i < scenes.size(); ++i) {
        if (scenes[i].is_string()) names.push_back(scenes[i].get<std::string>());
    }
    return names;
}

// The result refers into records, which must outlive it. A scene without a record gives a null
// value, so callers test is_object() before reading figures.
const nlohmann::json& RecordOf(const nlohmann::json& records, const std::string& scene) {
    // Static, because a reference to it is returned.
    static const nlohmann::json kNone;
    // Indexing a const json value with a key it lacks is not allowed, so contains() has to come
    // before each lookup.
    if (!records.is_object() || !records.contains(scene) || !records[scene].is_object() ||
        !records[scene].contains("playtest")) {
        return kNone;
    }
    return records[scene]["playtest"];
}

class PlaytestBandTest : public ::testing::TestWithParam<int> {};

TEST_P(PlaytestBandTest, SampleStaysInBandAndNearItsRecord) {
    Log::SetConsoleEnabled(false);
    RegisterGameTypes();
    const std::vector<std::string> names = LevelNames();
    const int number = GetParam();
    // Keeps names[number - 1] within the list.
    ASSERT_LE(number, static_cast<int>(names.size()));
    const std::string& scene = names[static_cast<size_t>(number - 1)];
    const nlohmann::json records = LoadJson(std::string(VS_SOURCE_ASSETS) + "/replays/records.json");
    const nlohmann::json& record = RecordOf(records, scene);
    ASSERT_TRUE(record.is_object()) << scene << " has no play-test record (veggie-tool playtest --record)";
    const LevelFigures recorded = FiguresFromJson(scene, record);

    PlaytestOptions options;
    options.attempts = kSampleAttempts;
    // Plays with the seed stored in the record, or 1 if it holds none, so the sample repeats from
    // run to run.
    options.seed = static_cast<uint32_t>(record.value("seed", 1));
    const LevelFigures sample = PlaytestLevel(VS_SOURCE_ASSETS, scene, options);

    const std::vector<std::string> accepted = AcceptedFaults(records[scene]);
    std::string faults;
    // Faults listed as accepted in the level's entry are let through; the rest are gathered into
    // one message.
    for (const std::string& f : BandFaults(number, sample, true)) {
        if (!IsAccepted(f, accepted)) faults += "\n  " + f;
    }
    EXPECT_TRUE(faults.empty()) << scene << " leaves its bands:" << faults;

    // The same models were recorded, and each sample agrees with its record (99.9 % interval).
    ASSERT_EQ(sample.models.size(), recorded.models.size()) << scene;
    // Models are paired by position, which the size check above makes possible, so both lists must
    // hold them in the same order.
    for (size_t i = 0; i < sample.models.size(); ++i) {
        const ModelFigures& now = sample.models[i];
        double low = 0, high = 0;
        // The interval is built around the sample, and the recorded rate must lie in it. With 50
        // wins of 100 and z = 3.29 it runs from about 0.34 to 0.66.
        WilsonInterval(now.wins, now.attempts, low, high, 3.29);
        // The tiny slack absorbs rounding at the ends: with no wins the lower bound is 0 in theory
        // but may come out a hair above it.
        EXPECT_GE(recorded.models[i].winRate, low - 1e-9) << scene << " " << ModelName(now.model) << ": " << now.wins
                                                          << " of " << now.attempts << " win now";
        EXPECT_LE(recorded.models[i].winRate, high + 1e-9) << scene << " " << ModelName(now.model) << ": " << now.wins
                                                           << " of " << now.attempts << " win now";
    }
    // These three are compared exactly, with no interval, so they must not vary with the number of
    // attempts.
    EXPECT_EQ(sample.perturbationWins, recorded.perturbationWins) << scene;
    EXPECT_EQ(sample.scoringPulls, recorded.scoringPulls) << scene;
    EXPECT_EQ(sample.bestPossible, recorded.bestPossible) << scene;
}

// What was recorded at a thousand attempts is itself in band, level by level and along the curve.
TEST(PlaytestRecordTest, RecordedFiguresAreInTheirBandsAndRiseAndFallAsDesigned) {
    const std::vector<std::string> names = LevelNames();
    const nlohmann::json records = LoadJson(std::string(VS_SOURCE_ASSETS) + "/replays/records.json");
    std::vector<double> curve;
    for (size_t i = 0; i < names.size(); ++i) {
        const nlohmann::json& record = RecordOf(records, names[i]);
        ASSERT_TRUE(record.is_object()) << names[i] << " has no play-test record";
        const LevelFigures figures = FiguresFromJson(names[i], record);
        const std::vector<std::string> accepted = AcceptedFaults(records[names[i]]);
        std::string faults;
        // Level numbers start at 1, list positions at 0.
        for (const std::string& f : BandFaults(static_cast<int>(i) + 1, figures, false)) {
            if (!IsAccepted(f, accepted)) faults += "\n  " + f;
        }
        EXPECT_TRUE(faults.empty()) << names[i] << ":" << faults;
        if (const ModelFigures* aiming = figures.Of(PlayerModel::Aiming)) curve.push_back(aiming->winRate);
    }
    // A level without figures for the aiming player adds no point. That would shift the later
    // points to the wrong level, so the curve is judged only when it is complete.
    ASSERT_EQ(curve.size(), names.size());
    std::string faults;
    for (const std::string& f : CurveFaults(curve)) faults += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults;
}

// The list is read while tests are being registered, before one runs. Range leaves out its end,
// hence the + 1: with 25 levels it gives 1 to 25.
INSTANTIATE_TEST_SUITE_P(Levels, PlaytestBandTest, ::testing::Range(1, static_cast<int>(LevelNames().size()) + 1),
                         [](const ::testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param); });

}  // namespace
}  // namespace vs::test
