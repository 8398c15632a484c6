#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/content/Validator.h"
#include "game/editor/EditorLevel.h"
#include "game/editor/MyLevels.h"
#include "tests/editor/EditorFiles.h"
#include "tests/support/TestWorld.h"

namespace vs::test {
namespace {

namespace fs = std::filesystem;

constexpr float kGround = -4.f;
// What a box, and a pig's circle, stand off their support once settled.
constexpr float kBoxSkin = 0.015f;
constexpr float kCircleSkin = 0.005f;

// A small level: a plank roof on two crates with a pig under it, a portal pair, a star and a hen.
EditorLevel SmallLevel(const std::string& root) {
    EditorLevel level;
    level.SetName("Hut On The Hill");
    level.SetWorld("orchard");
    level.SetQueue({"Tomato", "Pepper", "Cucumber"});
    level.SetThrowSpeed(8.f);
    level.Add(root, "FarmitemCrate", {7.f, kGround + 0.4f});
    level.Add(root, "FarmitemCrate", {9.f, kGround + 0.4f});
    level.Add(root, "BrickWood", {8.f, kGround + 0.8f + 0.012f + 0.125f});
    level.Add(root, "Pig", {8.f, kGround + 0.395f});
    level.Add(root, "PortalBlue", {3.f, 2.f}, 30.f);
    level.Add(root, "Star", {5.f, 3.f});
    level.Add(root, "Hen", {12.f, kGround + 0.33f});
    return level;
}

TEST(EditorPaletteTest, EveryKindOfPieceIsThereWithTheSizeOfItsColliders) {
    TestWorld tw;
    const std::string root = tw->assetRoot();
    struct Case {
        const char* name;
        PieceKind kind;
        Vector2 size;
        float bottom;  // the lowest point of the colliders below the piece's position
    };
    const Case cases[] = {
        {"BrickWood", PieceKind::Block, {2.f, 0.25f}, -0.125f},
        {"BrickStone", PieceKind::Block, {0.8f, 0.8f}, -0.4f},
        {"FarmitemHayBale", PieceKind::Block, {1.f, 0.75f}, -0.375f},
        {"Kafes", PieceKind::Block, {1.1f, 1.f}, -0.58f},
        {"Bucket", PieceKind::Block, {0.65f, 0.57f}, -0.38f},
        {"Pig", PieceKind::Pig, {0.71f, 0.71f}, -0.395f},
        {"BossPig", PieceKind::Boss, {1.64f, 1.64f}, -0.92f},
        {"PortalOrange", PieceKind::Portal, {0.9f, 0.9f}, -0.45f},
        {"Swing", PieceKind::Swing, {2.1f, 3.525f}, 0.f},  // the frame: its beam is the widest, its posts stand on their feet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PaletteEntry* e = FindPaletteEntry(root, c.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, c.kind);
        EXPECT_NEAR(e->size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(e->size.y, c.size.y, 1e-3f);
        EXPECT_NEAR(e->offset.y - e->size.y / 2, c.bottom, 1e-3f);
    }
    // Every entry names a template the game has.
    for (const PaletteEntry& e : EditorPalette(root)) {
        EXPECT_TRUE(tw->templates().Exists(e.templateName)) << e.name;
    }
    EXPECT_EQ(FindPaletteEntry(root, "KillZone"), nullptr);  // scaffolding is not the player's to place
}

// Each step of the table is undone back to the state before it and redone to the state after it.
TEST(EditorLevelTest, EveryEditUndoesAndRedoesToTheSameDocument) {
    TestWorld tw;
    const std::string root = tw->assetRoot();
    EditorLevel level;
    int crate = 0, portal = 0, boss = 0, copy = 0;
    const std::vector<std::pair<const char*, std::function<bool()>>> steps = {
        {"add crate", [&] { return (crate = level.Add(root, "FarmitemCrate", {6.f, -3.6f})) != 0; }},
        {"add portal pair", [&] { return (portal = level.Add(root, "PortalBlue", {4.f, 1.f})) != 0; }},
        {"add boss", [&] { return (boss = level.Add(root, "BossPig", {10.f, -3.f})) != 0; }},
        {"move crate", [&] { return level.Move(crate, {7.5f, -3.6f}); }},
        {"move boss with its way-points", [&] { return level.Move(boss, {11.f, -2.f}); }},
        {"rotate crate", [&] { return level.Rotate(crate, 405.f); }},
        {"duplicate portal", [&] { return (copy = level.Duplicate(portal)) != 0; }},
        {"set exit", [&] { return level.SetExit(portal, {0.f, 2.f}); }},
        {"set path", [&] { return level.SetPath(boss, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}); }},
        {"delete portal copy", [&] { return level.Delete(copy); }},
        {"delete crate", [&] { return level.Delete(crate); }},
        {"backdrop", [&] { return level.SetWorld("night"); }},
        {"queue", [&] { return level.SetQueue({"Potato", "Pomegranate", "CherryTomato", "Tomato"}); }},
        {"throw speed", [&] { return level.SetThrowSpeed(6.5f); }},
        {"name", [&] { return level.SetName("Night Watch"); }},
    };
    std::vector<EditorDocument> states{level.document()};
    for (const auto& [what, step] : steps) {
        ASSERT_TRUE(step()) << what;
        ASSERT_NE(level.document(), states.back()) << what << " changed nothing";
        states.push_back(level.document());
    }
    for (size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(level.Undo());
        EXPECT_EQ(level.document(), states[i - 1]) << "undo of " << steps[i - 1].first;
    }
    EXPECT_FALSE(level.Undo());
    for (size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(level.Redo());
        EXPECT_EQ(level.document(), states[i]) << "redo of " << steps[i - 1].first;
    }
    EXPECT_FALSE(level.Redo());

    // A new edit after an undo drops what could have been redone.
    level.Undo();
    level.Add(root, "Pig", {8.f, -3.6f});
    EXPECT_FALSE(level.CanRedo());
}

TEST(EditorLevelTest, RefusedEditsChangeNothingAndLeaveNoUndoStep) {
    TestWorld tw;
    const std::string root = tw->assetRoot();
    EditorLevel level;
    const int boss = level.Add(root, "BossPig", {10.f, -3.f});
    const EditorDocument before = level.document();
    const size_t pieces = before.pieces.size();
    EXPECT_EQ(level.Add(root, "NoSuchPiece", {1.f, 1.f}), 0);
    EXPECT_EQ(level.Add(root, "BossPig", {5.f, -3.f}), 0);  // its way-points are found by tag: one king only
    EXPECT_EQ(level.Duplicate(boss), 0);
    EXPECT_FALSE(level.SetQueue({"Tomato", "Tomato"}));
    EXPECT_FALSE(level.SetQueue(std::vector<std::string>(9, "Tomato")));
    EXPECT_FALSE(level.SetQueue({"Tomato", "Tomato", "Banana"}));
    EXPECT_FALSE(level.SetWorld("moon"));
    EXPECT_FALSE(level.SetThrowSpeed(std::nanf("")));
    EXPECT_FALSE(level.SetPath(boss, {{1, 1}}));  // a boss has four way-points
    EXPECT_FALSE(level.Move(999, {1.f, 1.f}));
    EXPECT_EQ(level.document(), before);
    EXPECT_EQ(level.document().pieces.size(), pieces);
    ASSERT_TRUE(level.Undo());
    EXPECT_TRUE(level.document().pieces.empty());
    EXPECT_FALSE(level.CanUndo());
}

TEST(EditorLevelTest, APortalComesWithItsPartnerAndGoesWithIt) {
    TestWorld tw;
    const std::string root = tw->assetRoot();
    EditorLevel level;
    const int blue = level.Add(root, "PortalBlue", {3.f, 1.f});
    ASSERT_EQ(level.document().pieces.size(), 2u);
    const EditorPiece orange = level.document().pieces[1];
    EXPECT_EQ(orange.palette, "PortalOrange");
    EXPECT_EQ(orange.link, blue);
    EXPECT_EQ(level.Find(blue)->link, orange.id);

    ASSERT_TRUE(level.Delete(orange.id));
    EXPECT_TRUE(level.document().pieces.empty());
    ASSERT_TRUE(level.Undo());
    ASSERT_EQ(level.document().pieces.size(), 2u);
    EXPECT_EQ(level.document().pieces[1], orange);  // the same ids again
    // New pieces never reuse an id, even one freed by a delete.
    level.Delete(blue);
    EXPECT_GT(level.Add(root, "Pig", {5.f, -3.f}), orange.id);
}

TEST(EditorSnapTest, AGridAndThePieceBelow) {
    TestWorld tw;
    const std::string root = tw->assetRoot();
    EXPECT_EQ(SnapToGrid({1.26f, -0.74f}, 0.25f), Vector2(1.25f, -0.75f));
    EXPECT_EQ(SnapToGrid({1.26f, -0.74f}, 0.f), Vector2(1.26f, -0.74f));

    EditorLevel level;
    const int crate = level.Add(root, "FarmitemCrate", {8.f, kGround + kBoxSkin + 0.4f});
    const int plank = level.Add(root, "BrickWood", {8.3f, 2.f});
    const int post = level.Add(root, "BrickWood", {12.f, 2.f}, 90.f);
    const int pig = level.Add(root, "Pig", {8.6f, 4.f});
    level.Add(root, "Star", {8.f, 1.f});  // a star carries nothing
    const EditorDocument& doc = level.document();
    struct Case {
        int id;
        float x, y;
    };
    const Case cases[] = {
        {crate, 8.f, kGround + kBoxSkin + 0.4f},                          // on the ground
        {plank, 8.3f, kGround + 2 * kBoxSkin + 0.8f + 0.125f},            // on the crate, not on the star
        {post, 12.f, kGround + kBoxSkin + 1.f},                           // upright: half its length up
    };
    for (const Case& c : cases) {
        const Vector2 at = SnapOntoBelow(root, doc, *level.Find(c.id), c.id);
        EXPECT_FLOAT_EQ(at.x, c.x);
        EXPECT_NEAR(at.y, c.y, 1e-4f);
    }
    // Once the plank sits on the crate, a pig dropped over both lands on the plank.
    level.Move(plank, SnapOntoBelow(root, level.document(), *level.Find(plank), plank));
    const Vector2 onPlank = SnapOntoBelow(root, level.document(), *level.Find(pig), pig);
    EXPECT_NEAR(onPlank.y, kGround + 2 * kBoxSkin + 0.8f + 0.25f + kCircleSkin + 0.395f, 1e-4f);
}

// Each world's skeleton gives a level that passes the checks of the shipped levels, with its own backdrop.
TEST(EditorSceneTest, EveryWorldMakesALevelThatPassesTheShippedLevelsChecks) {
    TestWorld tw;
    const std::string root = tw->assetRoot();
    ASSERT_EQ(EditorWorlds().size(), 5u);
    for (const std::string& world : EditorWorlds()) {
        SCOPED_TRACE(world);
        EditorLevel level = SmallLevel(root);
        ASSERT_TRUE(level.SetWorld(world));
        std::string error;
        const std::string text = level.ToSceneText(root, &error);
        ASSERT_FALSE(text.empty()) << error;
        EXPECT_EQ(ValidateSceneText(tw.world(), world, text), std::vector<std::string>{});
        EXPECT_NE(text.find("audio/music_" + world + ".wav"), std::string::npos);
    }
}

size_t SetAsideWarnings(const LogCapture& log) {
    size_t n = 0;
    for (const LogLine& line : log.Lines()) {
        if (line.level == LogLevel::Warning && line.text.rfind("MyLevels: level ", 0) == 0) ++n;
    }
    return n;
}

class MyLevelsTest : public ::testing::Test {
  protected:
    TestFolder folder_;
    const fs::path& dir_ = folder_.path();
    TestWorld tw;
};

// The document survives the whole road a player's level takes: scene text, the folder, the list, the
// file read back and the document made of it again.
TEST_F(MyLevelsTest, ALevelSurvivesSceneTextSaveListLoadAndBack) {
    const std::string root = tw->assetRoot();
    const EditorLevel level = SmallLevel(root);
    std::string error;
    const std::string text = level.ToSceneText(root, &error);
    ASSERT_FALSE(text.empty()) << error;
    EXPECT_EQ(ValidateSceneText(tw.world(), "Hut On The Hill", text), std::vector<std::string>{});

    MyLevels levels(dir_ / "levels");
    const auto id = levels.Save(tw.world(), "", text, &error);
    ASSERT_TRUE(id) << error;
    EXPECT_EQ(*id, "hut-on-the-hill");
    const auto list = levels.List(tw.world());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, *id);
    EXPECT_EQ(list[0].name, "Hut On The Hill");
    EXPECT_FALSE(list[0].finished);

    const auto loaded = levels.Load(*id, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(*loaded, text);  // the editor's own scene is kept as it is
    const auto doc = EditorLevel::FromSceneText(tw.world(), *loaded, &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(*doc, level.document());
    EXPECT_EQ(EditorLevel(*doc).ToSceneText(root), text);

    // A second level of the same name gets an id of its own; delete takes only the one named.
    const auto second = levels.Save(tw.world(), "", text, &error);
    ASSERT_TRUE(second) << error;
    EXPECT_NE(*second, *id);
    ASSERT_TRUE(levels.Delete(*id, &error)) << error;
    ASSERT_EQ(levels.List(tw.world()).size(), 1u);
    EXPECT_FALSE(levels.Load(*id));
    EXPECT_FALSE(levels.Delete(*id, &error));
}

TEST_F(MyLevelsTest, ADamagedFileIsSetAsideWithOneWarningAndTheRestStillListed) {
    const std::string root = tw->assetRoot();
    MyLevels levels(dir_);
    const std::string text = SmallLevel(root).ToSceneText(root);
    ASSERT_TRUE(levels.Save(tw.world(), "good", text));
    const std::string unknownType = std::string(text).replace(text.find("\"BackKey\""), 9, "\"NoSuchType\"");
    const std::pair<const char*, std::string> damaged[] = {
        {"cut", text.substr(0, text.size() / 2)},
        {"nul", std::string("{\"objects\": [\0]}", 16)},
        {"unknown", unknownType},
        {"shipped", ReadFile(root + "/scenes/Level 1.json")},  // a scene, but no level of the editor's
    };
    for (const auto& [id, body] : damaged) WriteFile(dir_ / (std::string(id) + ".json"), body);

    tw.log().Clear();
    const auto list = levels.List(tw.world());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, "good");
    EXPECT_EQ(SetAsideWarnings(tw.log()), std::size(damaged)) << tw.log().Joined();
    for (const auto& [id, body] : damaged) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(fs::exists(dir_ / (std::string(id) + ".json")));
        EXPECT_EQ(ReadFile(dir_ / (std::string(id) + ".json.broken-1")), body);  // kept, never deleted
    }
    // Set aside once: the next visit finds nothing to warn about.
    tw.log().Clear();
    levels.List(tw.world());
    EXPECT_EQ(SetAsideWarnings(tw.log()), 0u);
    // A level that passed once and was damaged since is checked again, not taken on trust.
    WriteFile(dir_ / "good.json", text.substr(0, 100));
    EXPECT_TRUE(levels.List(tw.world()).empty());
    EXPECT_EQ(SetAsideWarnings(tw.log()), 1u);
}

TEST_F(MyLevelsTest, OnlyAProofOfTheCurrentTextMarksALevelFinished) {
    const std::string root = tw->assetRoot();
    MyLevels levels(dir_);
    EditorLevel level = SmallLevel(root);
    const std::string text = level.ToSceneText(root);
    ASSERT_TRUE(levels.Save(tw.world(), "hut", text));
    std::string error;
    EXPECT_FALSE(levels.MarkFinished("hut", MyLevels::SceneHash(text + " "), &error));
    EXPECT_FALSE(levels.IsFinished("hut"));
    ASSERT_TRUE(levels.MarkFinished("hut", MyLevels::SceneHash(text), &error)) << error;
    EXPECT_TRUE(levels.IsFinished("hut"));
    EXPECT_TRUE(levels.List(tw.world())[0].finished);

    // Saved again unchanged it stays proven; changed, it must be proven again.
    ASSERT_TRUE(levels.Save(tw.world(), "hut", text));
    EXPECT_TRUE(levels.IsFinished("hut"));
    level.Add(root, "Pig", {14.f, kGround + 0.395f});
    ASSERT_TRUE(levels.Save(tw.world(), "hut", level.ToSceneText(root)));
    EXPECT_FALSE(levels.IsFinished("hut"));
    // A proof file edited by hand to match an older text does not count either.
    WriteFile(dir_ / "hut.proof", "0123456789abcdef\n");
    EXPECT_FALSE(levels.IsFinished("hut"));
}

// An imported file is taken for its level only: whatever else it carries does not come in.
TEST_F(MyLevelsTest, ImportKeepsTheLevelAndDropsAnythingTheEditorWouldNotMake) {
    const std::string root = tw->assetRoot();
    const std::string text = SmallLevel(root).ToSceneText(root);
    std::string tampered = text;
    const std::string wipe = "{\"name\": \"Wipe\", \"components\": [{\"type\": \"ClearPlayerPrefs\"}]},\n";
    tampered.insert(tampered.find("{", tampered.find("[")), wipe);
    ASSERT_NE(tampered.find("ClearPlayerPrefs"), std::string::npos);
    WriteFile(dir_ / "shared.json", tampered);

    MyLevels levels(dir_ / "levels");
    std::string error;
    const auto id = levels.Import(tw.world(), dir_ / "shared.json", &error);
    ASSERT_TRUE(id) << error;
    EXPECT_EQ(*levels.Load(*id), text);
    ASSERT_TRUE(levels.Export(*id, dir_ / "out.json", &error)) << error;
    EXPECT_EQ(ReadFile(dir_ / "out.json"), text);

    WriteFile(dir_ / "junk.json", "not json");
    EXPECT_FALSE(levels.Import(tw.world(), dir_ / "junk.json", &error));
    EXPECT_FALSE(levels.Import(tw.world(), dir_ / "missing.json", &error));
    EXPECT_EQ(levels.List(tw.world()).size(), 1u);
    // Ids are file stems in the folder and nothing else.
    EXPECT_FALSE(levels.Save(tw.world(), "../escape", text));
    EXPECT_FALSE(levels.Load("../shared"));
}

// Headless runs without a data folder keep the player's levels in memory, never in anyone's home.
TEST_F(MyLevelsTest, WithoutAFolderLevelsLiveInMemory) {
    const std::string root = tw->assetRoot();
    MyLevels levels{fs::path()};
    const std::string text = SmallLevel(root).ToSceneText(root);
    const auto id = levels.Save(tw.world(), "", text);
    ASSERT_TRUE(id);
    EXPECT_EQ(levels.List(tw.world()).size(), 1u);
    EXPECT_EQ(*levels.Load(*id), text);
    EXPECT_TRUE(MyLevels::ForGame().folder().empty());  // the test world's store is in memory
}

}  // namespace
}  // namespace vs::test
