/*
 * Feeds broken asset files to the loaders and the validator and checks that the message names what
 * is wrong. The tests write small files into a temporary folder, load or validate them, and search
 * the error text for an expected part, so wording around that part may change. Values just inside
 * a limit are tried as well as values beyond it, to show that the checks do not refuse good files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Layers.h"
#include "engine/content/Validator.h"
#include "game/match/ReplayDriver.h"
#include "tests/render/TempAssets.h"
#include "tests/support/TestWorld.h"

namespace vs::test {
namespace {

// build.json is as strict as a scene file: a wrong shape is named, never iterated as one element or cut.
TEST(BuildList, WrongShapesAndTooManyLayersAreRefused) {
    // Builds ["L0","L1",...,"L32"], one name more than the 32 layers there are.
    std::string thirtyThree = "[";
    for (int i = 0; i < 33; ++i) thirtyThree += std::string(i ? "," : "") + "\"L" + std::to_string(i) + "\"";
    thirtyThree += "]";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"scenes": ["A"], "layers": "Bird"})", "\"layers\" is a list of names, got \"Bird\""},
        {R"({"scenes": ["A"], "layers": {"8": "Bird"}})", "\"layers\" is a list of names, got {\"8\":\"Bird\"}"},
        {R"({"scenes": ["A"], "layers": )" + thirtyThree + "}", "\"layers\" names 33 layers; there are 32"},
        {R"({"scenes": ["A"], "scene": ["B"]})", "unknown field \"scene\""},
        {R"({"scenes": ["A", "A"], "scenes": ["B"]})", "duplicate key \"scenes\""},
        {R"({"scenes": ["../MainMenu"]})", "\"../MainMenu\" is not a scene name"},
    };
    for (const auto& [json, says] : cases) {
        // A new folder and world for each case, so nothing carries over from the one before.
        TempAssets assets;
        assets.Write("build.json", json);
        World world({assets.root(), 0});
        std::string error;
        EXPECT_FALSE(world.scenes().LoadBuildList(&error)) << json;
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
    // Layer names are kept outside the World, so they are reset for the tests that follow.
    Layers::Reset();
}

// --validate reads every file of the asset folder, not only what a scene names.
TEST(ValidateAssets, FilesNoSceneNamesAreCheckedToo) {
    TempAssets assets;
    // Each of the five files has one fault of its own: a negative length, a number too large for a
    // double, an unexpected language name, a repeated key and an unexpected file type.
    assets.Write("animations/title.json", R"({"layers": [{"states": [{"name": "a", "length": -1}]}]})");
    assets.Write("localization/English.json", R"({"tables": {"UI": {"Play": 1e400}}})");
    assets.Write("localization/Klingon.json", R"({"tables": {}})");
    assets.Write("replays/Level 1.json", R"({"scene": "Level 1", "scene": "Level 2"})");
    assets.Write("notes.txt", "hello");
    TestWorld tw(assets.root());
    std::vector<std::string> problems = ValidateAssets(tw.world());
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    for (const char* says : {"animations/title.json: layer 'Base Layer', state 'a': length must be above 0",
                             "English.json: not valid JSON (malformed JSON: number overflow parsing '1e400'",
                             "Klingon.json: not named after one of the game's languages",
                             "Level 1.json: malformed JSON: duplicate key \"scene\"",
                             "notes.txt: not a kind of file the game reads"}) {
        EXPECT_NE(all.find(says), std::string::npos) << says << "\n" << all;
    }
    // Exactly one problem per file: a fault may neither go unseen nor set off further messages.
    EXPECT_EQ(problems.size(), 5u) << all;
}

// A level's objects lie within its world: the kill zone's width, from its bottom up to as high as it is wide.
// A pig at x = 1e30 once passed and made the level unwinnable; a scene without a kill zone is no level.
TEST(ValidateAssets, LevelObjectsOutsideTheKillZonesReachAreRefused) {
    TempAssets assets;
    // The kill zone is 300 wide and centred on x = 8, so the world runs from -142 to 158. Its
    // bottom is at -10 - 2 = -12, and adding the width gives a top of 288.
    const auto level = [](const std::string& at) {
        return R"({"objects": [{"name": "KillZone", "position": [8, -10], "components": [
            {"type": "BoxCollider2D", "size": [300, 4], "isTrigger": true}, {"type": "Destroyer"}]},
            {"name": "Pig", "position": )" + at + R"(, "components": [{"type": "Rigidbody2D"}]}]})";
    };
    // Left and Below lie one unit outside and High twelve above the top. Edge sits exactly on the
    // right border and one unit under the top, and must pass.
    const struct {
        const char* scene;
        std::string at;
        bool refused;
    } cases[] = {{"Far", "[1e30, 0]", true},    {"Left", "[-143, 0]", true}, {"Below", "[0, -13]", true},
                 {"High", "[0, 300]", true},    {"Edge", "[158, 287]", false}, {"Ground", "[-5, -3.7]", false}};
    for (const auto& c : cases) assets.Write(std::string("scenes/") + c.scene + ".json", level(c.at));
    // Has an object just as far away but no kill zone, so the rule must not apply to it.
    assets.Write("scenes/Menu.json", R"({"objects": [{"name": "Far", "position": [1e30, 0]}]})");
    TestWorld tw(assets.root());
    std::string all;
    for (const auto& p : ValidateAssets(tw.world())) all += p + "\n";
    for (const auto& c : cases) {
        const std::string says = std::string("scene '") + c.scene + "': 'Pig' at";
        // Checks both ways: a refused scene must be named and a good one must not be.
        EXPECT_EQ(all.find(says) != std::string::npos, c.refused) << c.scene << "\n" << all;
    }
    EXPECT_EQ(all.find("'Menu'"), std::string::npos) << all;
    EXPECT_NE(all.find("lies outside the level's world, x -142 to 158, y -12 to 288"), std::string::npos) << all;
}

// Replays are as strict as scene files: a wrong type, an unknown field or an impossible pull is named.
TEST(ReplayFile, StrictFieldsAndPullsWithinTheSlingshotsReach) {
    TempAssets assets;
    // 4294967296 is one more than 32 bits can hold. 1e308 fits a double but not a float, whereas
    // -1e30 fits both and is refused for its length. That bad pull comes second, so the message
    // must count from 0 and say 1.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"scene": "Level 1", "seed": "7", "pulls": []})", "\"seed\" must be a whole number from 0 to 4294967295"},
        {R"({"scene": "Level 1", "seed": 4294967296, "pulls": []})", "\"seed\" must be a whole number"},
        {R"({"scene": "Level 1", "pulls": [], "taps": []})", "unknown field \"taps\""},
        {R"({"scene": "Level 1", "pulls": [[1e308, 0]]})", "pull 0 is not [dx, dy]"},
        {R"({"scene": "Level 1", "pulls": [[-1.4, -0.3], [-1e30, 0]]})", "pull 1 [-1e+30,0] is longer than the slingshot's reach"},
    };
    for (const auto& [json, says] : cases) {
        assets.Write("replay.json", json);
        Replay replay;
        std::string error;
        EXPECT_FALSE(Replay::Load(assets.root() + "/replay.json", replay, error)) << json;
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
    // The largest seed allowed and a pull 1.5 long must both load.
    assets.Write("replay.json", R"({"scene": "Level 1", "seed": 4294967295, "pulls": [[-1.5, 0]]})");
    Replay replay;
    std::string error;
    ASSERT_TRUE(Replay::Load(assets.root() + "/replay.json", replay, error)) << error;
    // Would fail if the seed passed through a signed 32-bit number that cuts it off at 2147483647.
    EXPECT_EQ(replay.seed, 4294967295u);
}

}  // namespace
}  // namespace vs::test
