#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/editor/CustomLevelPlay.h"
#include "game/editor/EditorLevel.h"
#include "game/editor/EditorSession.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/LevelFiles.h"
#include "game/editor/MyLevels.h"
#include "game/editor/MyLevelsPage.h"
#include "game/editor/ShareLink.h"
#include "game/match/GameManager.h"
#include "game/match/StandStill.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TestWorld.h"
#include "tests/ui/UiTestSupport.h"

namespace vs::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// An object by its path from a root object ("Canvas/Palette/Content/Pig"), shown or not.
GameObject* FindPath(World& world, const std::string& path) {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (GameObject* o : world.objects()) {
        if (o->isDestroying() || o->transform()->parent() || o->name != head) continue;
        if (slash == std::string::npos) return o;
        if (Transform* t = o->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

// A world at a phone's sideways size with a save file (and so a "My levels" folder) of its own.
class EditorScreensTest : public ::testing::Test {
  protected:
    EditorScreensTest() : screen_(844, 390), tw_(VS_SOURCE_ASSETS) {
        dir_ = fs::path(::testing::TempDir()) / ("vs-editor-ui-" + std::to_string(getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        SaveStore::Open(dir_ / "save.json");
        EditorSession::StartNew();
        EditorSession::Current().grid = true;  // the player's choice lasts the session; each test starts with it on
    }
    ~EditorScreensTest() override {
        SaveStore::Open({});
        fs::remove_all(dir_);
    }

    World& w() { return tw_.world(); }
    std::string Scene() const { return const_cast<TestWorld&>(tw_)->scenes().GetActiveScene().name(); }
    LevelEditor* Editor() { return w().FindObjectOfType<LevelEditor>(); }
    // The editor scene on the session's level, or on `level` opened as a fresh document, its first frames played.
    bool OpenEditor() {
        if (!tw_.Load("Editor")) return false;
        tw_.Step(2);
        return true;
    }
    bool OpenEditor(const EditorLevel& level) {
        EditorSession::Open("", level.document());
        return OpenEditor();
    }

    // The middle of an interface object on the screen.
    Vector2 Centre(const std::string& path) {
        GameObject* go = FindPath(w(), path);
        if (!go) {
            ADD_FAILURE() << "no object " << path;
            return {};
        }
        Rect r = go->GetComponent<RectTransform>()->ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    // Plays a timeline to its end and a few frames more.
    void Play(const Json& events) {
        std::string error;
        auto timeline = ScriptedInput::Parse(events, "editing", error);
        ASSERT_TRUE(timeline) << error;
        const int last = timeline->lastFrame();
        w().GetService<InputService>()->SetSource(std::move(timeline));
        tw_.Step(last + 3);
    }
    static Json Tap(int frame, Vector2 at) {
        return Json::array({{{"frame", frame}, {"kind", "press"}, {"x", at.x}, {"y", at.y}},
                            {{"frame", frame + 1}, {"kind", "release"}}});
    }
    // A drag from a screen point to a world point, in a few moves.
    static Json DragToWorld(int frame, Vector2 from, Vector2 to) {
        Json out = Json::array({{{"frame", frame}, {"kind", "press"}, {"x", from.x}, {"y", from.y}}});
        for (int k = 1; k <= 4; ++k) {
            out.push_back({{"frame", frame + k}, {"kind", "move"}, {"wx", to.x}, {"wy", to.y + 0.5f * (4 - k)}});
        }
        out.push_back({{"frame", frame + 5}, {"kind", "release"}, {"wx", to.x}, {"wy", to.y}});
        return out;
    }
    // The proof runs on its own thread: frames go on while it works, up to a minute of real time.
    void WaitForProof() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Editor() && Editor()->proving() && std::chrono::steady_clock::now() < until) {
            tw_.Step(1);
            usleep(2000);
        }
    }
    static void Append(Json& into, const Json& more) {
        for (const Json& e : more) into.push_back(e);
    }

    ScreenSizeScope screen_;
    TestWorld tw_;
    fs::path dir_;
};

// The whole road by touch: Create on the main menu, a crate and a pig dragged in from the palette (the pig
// lands on the crate), the pig undone and redone, Save. The saved file is a level: the strict loader takes
// it, nothing moves when it is left alone, and veggie-tool solves it from the player's folder.
TEST_F(EditorScreensTest, AScriptedEditingRunBuildsASmallLevelThatSavesStandsStillAndIsWon) {
    ASSERT_TRUE(tw_.Load("MainMenu"));
    tw_.Step(2);
    Play(Tap(0, Centre("Canvas/CreateButton")));
    ASSERT_EQ(Scene(), "Editor");
    ASSERT_TRUE(Editor());
    ASSERT_GT(Editor()->paletteTiles(), 10u);

    Json events = DragToWorld(0, Centre("Canvas/Palette/Content/FarmitemCrate"), {9.f, -3.2f});
    Append(events, DragToWorld(10, Centre("Canvas/Palette/Content/Pig"), {9.1f, -1.8f}));
    Play(events);
    const EditorDocument placed = EditorSession::Current().level.document();
    ASSERT_EQ(placed.pieces.size(), 2u);
    EXPECT_EQ(placed.pieces[0].palette, "FarmitemCrate");
    EXPECT_EQ(placed.pieces[1].palette, "Pig");
    // Snapped: the crate stands on the ground and the pig on the crate, on the grid across.
    EXPECT_NEAR(placed.pieces[0].position.x, 9.f, 1e-4f);
    EXPECT_GT(placed.pieces[1].position.y, placed.pieces[0].position.y + 0.5f);
    EXPECT_EQ(Editor()->selected(), placed.pieces[1].id);

    Play(Tap(0, Centre("Canvas/TopLeft/UndoButton")));
    EXPECT_EQ(EditorSession::Current().level.document().pieces.size(), 1u);
    Json redoAndSave = Tap(0, Centre("Canvas/TopLeft/RedoButton"));
    Append(redoAndSave, Tap(4, Centre("Canvas/TopRight/SaveButton")));
    Play(redoAndSave);
    EXPECT_EQ(EditorSession::Current().level.document().pieces, placed.pieces);
    EXPECT_FALSE(EditorSession::Current().level.HasUnsavedChanges());

    const std::vector<MyLevelInfo> levels = MyLevels::ForGame().List(w());
    ASSERT_EQ(levels.size(), 1u);
    const fs::path file = dir_ / "levels" / (levels[0].id + ".json");
    ASSERT_TRUE(fs::is_regular_file(file));
    auto text = MyLevels::ForGame().Load(levels[0].id);
    ASSERT_TRUE(text);
    std::string error;
    EXPECT_TRUE(CheckSceneText(w(), *text, "saved level", &error)) << error;
    auto doc = EditorLevel::FromSceneText(w(), *text, &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc->pieces.size(), 2u);

    {
        TestWorld still(VS_SOURCE_ASSETS);
        ASSERT_TRUE(still.LoadText(*text, "My level"));
        still.Step(1);
        StandStillResult result = StandStillWatch(still.world()).Run();
        EXPECT_TRUE(result.standsStill) << (result.faults.empty() ? "" : result.faults[0].piece);
    }

    ProcessResult solve = RunCommand(std::string(VS_TEST_BINARY_DIR) + "/veggie-tool solve " + levels[0].id +
                                     " --levels '" + (dir_ / "levels").string() + "' --threads 2 --no-progress 2>&1");
    EXPECT_EQ(solve.code, 0) << solve.output;
    EXPECT_NE(solve.output.find("wrote"), std::string::npos) << solve.output;
    EXPECT_TRUE(fs::is_regular_file(dir_ / "levels" / (levels[0].id + ".replay.json")));
}

// The tools by touch: a tap selects, the handle turns, copy and delete act on the selection, the grid
// switches off, a world and the vegetables are chosen in their panels, and an empty spot drags the view.
TEST_F(EditorScreensTest, TheToolsActOnTheSelectionAndTheLevel) {
    EditorLevel start;
    const int stone = start.Add(VS_SOURCE_ASSETS, "BrickStone", {8.f, -3.6f});
    ASSERT_TRUE(OpenEditor(start));
    const EditorLevel& level = EditorSession::Current().level;

    Play(Json::array({{{"frame", 0}, {"kind", "press"}, {"wx", 8.1f}, {"wy", -3.5f}}, {{"frame", 1}, {"kind", "release"}}}));
    ASSERT_EQ(Editor()->selected(), stone);
    // The handle starts above the piece; dragged round to its left, the piece lies on its side.
    Json turn = Json::array({{{"frame", 0}, {"kind", "press"}, {"x", Centre("Canvas/RotateHandle").x},
                              {"y", Centre("Canvas/RotateHandle").y}}});
    for (int k = 1; k <= 4; ++k) turn.push_back({{"frame", k}, {"kind", "move"}, {"wx", 8.f - 0.5f * k}, {"wy", -3.6f + 0.1f * (4 - k)}});
    turn.push_back({{"frame", 5}, {"kind", "release"}});
    Play(turn);
    EXPECT_NEAR(level.Find(stone)->rotation, 90.f, 1e-3f);
    EXPECT_EQ(level.Find(stone)->position, (Vector2{8.f, -3.6f}));

    Play(Tap(0, Centre("Canvas/Selection/DuplicateButton")));
    ASSERT_EQ(level.document().pieces.size(), 2u);
    EXPECT_NE(Editor()->selected(), stone);
    Play(Tap(0, Centre("Canvas/Selection/DeleteButton")));
    ASSERT_EQ(level.document().pieces.size(), 1u);
    EXPECT_EQ(Editor()->selected(), 0);
    EXPECT_FALSE(FindPath(w(), "Canvas/Selection/DeleteButton")->GetComponent<Button>()->interactable);

    Play(Tap(0, Centre("Canvas/TopLeft/GridButton")));
    EXPECT_FALSE(EditorSession::Current().grid);
    EXPECT_FALSE(FindPath(w(), "Canvas/TopLeft/GridButton/Check")->activeSelf());

    Play(Tap(0, Centre("Canvas/Level/BackdropButton")));
    Play(Tap(0, Centre("Canvas/BackdropPanel/Panel/WorldNight")));
    EXPECT_EQ(level.document().world, "night");
    EXPECT_FALSE(FindPath(w(), "Canvas/BackdropPanel")->activeSelf());
    EXPECT_NE(FindPath(w(), "Main Camera/Sky")->GetComponent<SpriteRenderer>()->sprite.path.find("night"), std::string::npos);

    Play(Tap(0, Centre("Canvas/Level/QueueButton")));
    const std::vector<std::string> queue = level.document().queue;
    ASSERT_EQ(queue.size(), 3u);
    Play(Tap(0, Centre("Canvas/QueuePanel/Panel/AddPepper")));
    ASSERT_EQ(level.document().queue.size(), 4u);
    EXPECT_EQ(level.document().queue.back(), "Pepper");
    Play(Tap(0, Centre("Canvas/QueuePanel/Panel/Slot0")));
    Play(Tap(0, Centre("Canvas/QueuePanel/Panel/Slot0")));  // three is the fewest: refused
    EXPECT_EQ(level.document().queue, (std::vector<std::string>{queue[1], queue[2], "Pepper"}));
    Play(Tap(0, Centre("Canvas/QueuePanel/Panel/CloseButton")));

    const float x = Camera::main()->transform()->position().x;
    Play(Json::array({{{"frame", 0}, {"kind", "press"}, {"x", 600}, {"y", 250}},
                      {{"frame", 2}, {"kind", "move"}, {"x", 500}, {"y", 250}},
                      {{"frame", 3}, {"kind", "release"}, {"x", 500}, {"y", 250}}}));
    EXPECT_GT(Camera::main()->transform()->position().x, x + 1.f);
    EXPECT_EQ(level.document().pieces.size(), 1u);
}

// Export writes the saved level beside the player's folder; Import takes what waits in imports/ (a file
// that is no level stays there), marks what it took, and opens the new level.
TEST_F(EditorScreensTest, ExportAndImportGoThroughTheFoldersBesideTheLevels) {
    EditorSession::StartNew("Exported");
    EditorSession::Current().level.Add(VS_SOURCE_ASSETS, "Pig", {6.f, -3.605f});
    ASSERT_TRUE(OpenEditor());
    Play(Tap(0, Centre("Canvas/Level/MoreButton")));
    Play(Tap(0, Centre("Canvas/MorePanel/Panel/ExportButton")));
    const std::string id = EditorSession::Current().id;
    ASSERT_FALSE(id.empty());
    const fs::path exported = dir_ / "exports" / (id + ".json");
    ASSERT_TRUE(fs::is_regular_file(exported));

    fs::create_directories(dir_ / "imports");
    fs::copy_file(exported, dir_ / "imports" / "from-a-friend.json");
    std::ofstream(dir_ / "imports" / "notes.json") << "{\"objects\": [{\"name\": \"X\", \"components\": [{\"type\": \"Nope\"}]}]}";
    Play(Tap(0, Centre("Canvas/Level/MoreButton")));
    Play(Tap(0, Centre("Canvas/MorePanel/Panel/ImportButton")));
    EXPECT_EQ(MyLevels::ForGame().List(w()).size(), 2u);
    EXPECT_NE(EditorSession::Current().id, id);
    EXPECT_EQ(EditorSession::Current().level.document().name, "Exported");
    EXPECT_TRUE(fs::is_regular_file(dir_ / "imports" / "from-a-friend.json.imported"));
    EXPECT_TRUE(fs::is_regular_file(dir_ / "imports" / "notes.json"));
    // Nothing new waits: a second Import takes nothing.
    Play(Tap(0, Centre("Canvas/Level/MoreButton")));
    Play(Tap(0, Centre("Canvas/MorePanel/Panel/ImportButton")));
    EXPECT_EQ(MyLevels::ForGame().List(w()).size(), 2u);
}

// The palette's arrows scroll it no further than its tiles go; a second finger during a drag gives the drag
// up and leaves the piece where it was (the two fingers zoom instead).
TEST_F(EditorScreensTest, ThePaletteScrollsWithinItsTilesAndAPinchGivesUpADrag) {
    EditorLevel start;
    const int stone = start.Add(VS_SOURCE_ASSETS, "BrickStone", {8.f, -3.6f});
    ASSERT_TRUE(OpenEditor(start));
    auto* content = FindPath(w(), "Canvas/Palette/Content")->GetComponent<RectTransform>();
    const float home = content->anchoredPosition().x;
    // The wheel over the strip scrolls it, and the view keeps its zoom.
    const float zoomed = Camera::main()->orthographicSize;
    Play(Json::array({{{"frame", 0}, {"kind", "move"}, {"x", Centre("Canvas/Palette").x}, {"y", Centre("Canvas/Palette").y}}}));
    w().GetService<InputService>()->InjectWheel(-1.f);
    tw_.Step(2);
    EXPECT_LT(content->anchoredPosition().x, home);
    EXPECT_EQ(Camera::main()->orthographicSize, zoomed);
    w().GetService<InputService>()->InjectWheel(1.f);
    tw_.Step(2);
    ASSERT_EQ(content->anchoredPosition().x, home);
    Play(Tap(0, Centre("Canvas/Palette/ScrollLeft")));
    EXPECT_EQ(content->anchoredPosition().x, home);  // nothing to the left
    float last = home;
    for (int i = 0; i < 20; ++i) {
        Play(Tap(0, Centre("Canvas/Palette/ScrollRight")));
        if (content->anchoredPosition().x == last) break;
        last = content->anchoredPosition().x;
    }
    ASSERT_LT(last, home);
    // At the far end the last tile is on the screen, left of the right arrow.
    Rect lastTile = FindPath(w(), "Canvas/Palette/Content")->transform()->GetChild(
        FindPath(w(), "Canvas/Palette/Content")->transform()->childCount() - 1)->gameObject()->GetComponent<RectTransform>()->ScreenRect();
    Rect arrow = FindPath(w(), "Canvas/Palette/ScrollRight")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_LE(lastTile.x + lastTile.width, arrow.x + 1.f);
    EXPECT_GE(lastTile.x, 0.f);

    const float size = Camera::main()->orthographicSize;
    Play(Json::array({{{"frame", 0}, {"kind", "touch-begin"}, {"id", 0}, {"wx", 8.f}, {"wy", -3.6f}},
                      {{"frame", 3}, {"kind", "touch-move"}, {"id", 0}, {"wx", 10.f}, {"wy", -3.6f}},
                      {{"frame", 4}, {"kind", "touch-begin"}, {"id", 1}, {"x", 700}, {"y", 300}},
                      {{"frame", 6}, {"kind", "touch-move"}, {"id", 0}, {"x", 300}, {"y", 200}},
                      {{"frame", 6}, {"kind", "touch-move"}, {"id", 1}, {"x", 760}, {"y", 330}},
                      {{"frame", 8}, {"kind", "touch-end"}, {"id", 1}},
                      {{"frame", 9}, {"kind", "touch-end"}, {"id", 0}}}));
    EXPECT_EQ(EditorSession::Current().level.Find(stone)->position, (Vector2{8.f, -3.6f}));
    EXPECT_FALSE(EditorSession::Current().level.CanUndo());
    EXPECT_NE(Camera::main()->orthographicSize, size);
}

// A selected portal shows its way out as an arrow; dragged round, it sets the exit (on the grid's steps).
TEST_F(EditorScreensTest, APortalsExitArrowAimsItsWayOut) {
    EditorLevel start;
    const int blue = start.Add(VS_SOURCE_ASSETS, "PortalBlue", {6.f, 0.f});
    ASSERT_NE(blue, 0);
    ASSERT_TRUE(OpenEditor(start));
    Play(Json::array({{{"frame", 0}, {"kind", "press"}, {"wx", 6.f}, {"wy", 0.f}}, {{"frame", 1}, {"kind", "release"}}}));
    ASSERT_EQ(Editor()->selected(), blue);
    const Vector2 from = EditorSession::Current().level.Find(blue)->exit;
    Json aim = Json::array({{{"frame", 0}, {"kind", "press"}, {"wx", 6.f + from.x * 0.95f}, {"wy", from.y * 0.95f}}});
    for (int k = 1; k <= 4; ++k) aim.push_back({{"frame", k}, {"kind", "move"}, {"wx", 6.02f}, {"wy", 0.3f * k}});
    aim.push_back({{"frame", 5}, {"kind", "release"}});
    Play(aim);
    const Vector2 exit = EditorSession::Current().level.Find(blue)->exit;
    EXPECT_NEAR(exit.x, 0.f, 1e-4f);
    EXPECT_NEAR(exit.y, 1.f, 1e-4f);
    EXPECT_EQ(EditorSession::Current().level.Find(blue)->position, (Vector2{6.f, 0.f}));
}

// The tool takes a level id from the folder and nothing that reaches out of it.
TEST_F(EditorScreensTest, VeggieToolRefusesALevelPathThatLeavesTheFolder) {
    fs::create_directories(dir_ / "levels");
    for (const char* id : {"../save", "a/b", ".hidden", ""}) {
        ProcessResult run = RunCommand(std::string(VS_TEST_BINARY_DIR) + "/veggie-tool solve '" + id + "' --levels '" +
                                       (dir_ / "levels").string() + "' --no-progress 2>&1");
        EXPECT_EQ(run.code, 2) << id << ": " << run.output;
    }
}

// Back with unsaved edits asks; Cancel stays, Discard leaves. A saved level leaves at once.
TEST_F(EditorScreensTest, BackAsksBeforeLosingUnsavedChanges) {
    ASSERT_TRUE(OpenEditor());
    Play(Tap(0, Centre("Canvas/Palette/Content/BrickStone")));  // a tap places it mid-view
    ASSERT_EQ(EditorSession::Current().level.document().pieces.size(), 1u);

    GameObject* question = FindPath(w(), "Canvas/UnsavedPanel");
    ASSERT_TRUE(question);
    w().GetService<InputService>()->InjectBack();
    tw_.Step(2);
    EXPECT_TRUE(question->activeSelf());
    Play(Tap(0, Centre("Canvas/UnsavedPanel/Panel/CloseButton")));
    EXPECT_FALSE(question->activeSelf());
    EXPECT_EQ(Scene(), "Editor");

    Play(Tap(0, Centre("Canvas/TopLeft/BackButton")));
    ASSERT_TRUE(question->activeSelf());
    Play(Tap(0, Centre("Canvas/UnsavedPanel/Panel/DiscardButton")));
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_TRUE(MyLevels::ForGame().List(w()).empty());
}

// A level whose pig hangs in the air does not stand still: the proof says so and the piece is selected,
// and Finish stays shut.
TEST_F(EditorScreensTest, AProofOfALevelThatMovesNamesThePieceAndKeepsFinishShut) {
    EditorLevel level;
    const int pig = level.Add(VS_SOURCE_ASSETS, "Pig", {10.f, 1.f});
    level.Add(VS_SOURCE_ASSETS, "BrickStone", {6.f, -3.6f});
    ASSERT_TRUE(OpenEditor(level));
    Play(Tap(0, Centre("Canvas/TopRight/ProveButton")));
    ASSERT_TRUE(Editor()->proving());
    WaitForProof();
    ASSERT_FALSE(Editor()->proving());
    GameObject* result = FindPath(w(), "Canvas/ResultPanel");
    ASSERT_TRUE(result && result->activeSelf());
    const std::string verdict = FindPath(w(), "Canvas/ResultPanel/Panel/Verdict")->GetComponent<Text>()->text;
    EXPECT_NE(verdict.find("Pig"), std::string::npos) << verdict;
    EXPECT_EQ(Editor()->selected(), pig);
    EXPECT_FALSE(FindPath(w(), "Canvas/TopRight/FinishButton")->GetComponent<Button>()->interactable);
}

// A level that stands still and is won: the proof's verdict, its throws shown in the level, which the shown
// throws win, and only then Finish, which marks the saved level finished. Back from the level is the editor
// with the same level and history.
TEST_F(EditorScreensTest, AProvenLevelIsShownWonAndOnlyThenFinished) {
    EditorSession::StartNew("Pig Alone");
    EditorLevel& start = EditorSession::Current().level;
    start.Add(VS_SOURCE_ASSETS, "Pig", {4.f, -3.605f});
    ASSERT_TRUE(OpenEditor());
    Button* finish = FindPath(w(), "Canvas/TopRight/FinishButton")->GetComponent<Button>();
    EXPECT_FALSE(finish->interactable);
    Play(Tap(0, Centre("Canvas/TopRight/ProveButton")));
    ASSERT_TRUE(FindPath(w(), "Canvas/ProvePanel")->activeSelf());
    WaitForProof();
    ASSERT_FALSE(Editor()->proving());
    const std::string verdict = FindPath(w(), "Canvas/ResultPanel/Panel/Verdict")->GetComponent<Text>()->text;
    EXPECT_NE(verdict.find("Winnable"), std::string::npos) << verdict;
    EXPECT_NE(FindPath(w(), "Canvas/ResultPanel/Panel/Details")->GetComponent<Text>()->text.find("Difficulty"),
              std::string::npos);
    EXPECT_TRUE(finish->interactable);

    Play(Tap(0, Centre("Canvas/ResultPanel/Panel/WatchButton")));
    ASSERT_TRUE(CustomLevelPlay::Active(w()));
    for (int i = 0; i < 3000 && GameManager::CurrentGameState != GameState::Won; ++i) tw_.Step(1);
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Won);
    CustomLevelPlay::Leave(w());
    tw_.Step(2);
    ASSERT_EQ(Scene(), "Editor");
    EXPECT_EQ(EditorSession::Current().level.document().pieces.size(), 1u);
    EXPECT_TRUE(EditorSession::Current().level.CanUndo());
    EXPECT_TRUE(FindPath(w(), "Canvas/TopRight/FinishButton")->GetComponent<Button>()->interactable);

    Play(Tap(0, Centre("Canvas/TopRight/FinishButton")));
    const std::string id = EditorSession::Current().id;
    ASSERT_FALSE(id.empty());  // finishing saved it
    EXPECT_TRUE(MyLevels::ForGame().IsFinished(id));
    // Any change needs a new proof.
    Play(Tap(0, Centre("Canvas/Palette/Content/BrickStone")));
    EXPECT_FALSE(FindPath(w(), "Canvas/TopRight/FinishButton")->GetComponent<Button>()->interactable);
}

// "My levels": the saved levels listed by name, a delete asked first, Edit opens the editor on the level.
TEST_F(EditorScreensTest, MyLevelsListsDeletesOnlyWhenAskedAndEdits) {
    for (const char* name : {"Alpha", "Beta"}) {
        EditorLevel level;
        level.SetName(name);
        level.Add(VS_SOURCE_ASSETS, "Pig", {8.f, -3.605f});
        ASSERT_TRUE(MyLevels::ForGame().Save(w(), "", level.ToSceneText(VS_SOURCE_ASSETS)));
    }
    ASSERT_TRUE(tw_.Load("GameScene"));
    tw_.Step(2);
    Play(Tap(0, Centre("Canvas/MyLevelsButton")));
    auto* page = w().FindObjectOfType<MyLevelsPage>();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->levels().size(), 2u);
    EXPECT_EQ(FindPath(w(), "Canvas/MyLevelsPanel/Panel/Row0/Name")->GetComponent<Text>()->text, "Alpha");
    EXPECT_FALSE(FindPath(w(), "Canvas/MyLevelsPanel/Panel/Row2")->activeSelf());

    Play(Tap(0, Centre("Canvas/MyLevelsPanel/Panel/Row0/DeleteButton")));
    ASSERT_TRUE(FindPath(w(), "Canvas/DeleteConfirmPanel")->activeSelf());
    Play(Tap(0, Centre("Canvas/DeleteConfirmPanel/Panel/NoButton")));
    EXPECT_EQ(MyLevels::ForGame().List(w()).size(), 2u);
    Play(Tap(0, Centre("Canvas/MyLevelsPanel/Panel/Row0/DeleteButton")));
    Play(Tap(0, Centre("Canvas/DeleteConfirmPanel/Panel/YesButton")));
    ASSERT_EQ(MyLevels::ForGame().List(w()).size(), 1u);
    EXPECT_EQ(FindPath(w(), "Canvas/MyLevelsPanel/Panel/Row0/Name")->GetComponent<Text>()->text, "Beta");

    Play(Tap(0, Centre("Canvas/MyLevelsPanel/Panel/Row0/EditButton")));
    ASSERT_EQ(Scene(), "Editor");
    EXPECT_EQ(EditorSession::Current().level.document().name, "Beta");
    EXPECT_EQ(EditorSession::Current().level.document().pieces.size(), 1u);
    // Back from an unchanged level goes straight to "My levels", open.
    Play(Tap(0, Centre("Canvas/TopLeft/BackButton")));
    ASSERT_EQ(Scene(), "GameScene");
    tw_.Step(1);
    EXPECT_TRUE(FindPath(w(), "Canvas/MyLevelsPanel")->activeSelf());
}

// Every control of the editor and of "My levels", panels open, is at least a fingertip wide and high on
// each screen the game is played on.
TEST(EditorTouchTargetsTest, EveryControlIsAFingertipOnEveryScreen) {
    struct Size {
        int width, height;
    };
    std::vector<std::string> faults;
    for (Size size : {Size{844, 390}, Size{1280, 720}, Size{390, 844}}) {
        ScreenSizeScope screen(size.width, size.height);
        for (const char* scene : {"Editor", "GameScene"}) {
            TestWorld tw(VS_SOURCE_ASSETS);
            ASSERT_TRUE(tw.Load(scene));
            tw.Step(1);
            for (const char* panel : {"Canvas/BackdropPanel", "Canvas/QueuePanel", "Canvas/MorePanel", "Canvas/ProvePanel",
                                      "Canvas/ResultPanel", "Canvas/UnsavedPanel", "Canvas/MyLevelsPanel",
                                      "Canvas/DeleteConfirmPanel"}) {
                if (GameObject* p = FindPath(tw.world(), panel)) p->SetActive(true);
            }
            tw.Step(1);
            const float target = Screen::minTouchTarget() - 0.5f;
            for (Selectable* control : tw->FindObjectsOfType<Selectable>()) {
                if (!control->gameObject()->activeInHierarchy()) continue;
                Rect r = control->GetComponent<RectTransform>()->ScreenRect();
                if (r.width < target || r.height < target) {
                    faults.push_back(std::to_string(size.width) + "x" + std::to_string(size.height) + " " + scene + " " +
                                     control->gameObject()->name + " is " + std::to_string(r.width) + "x" +
                                     std::to_string(r.height));
                }
            }
        }
    }
    std::string report;
    for (size_t i = 0; i < faults.size() && i < 30; ++i) report += "\n  " + faults[i];
    EXPECT_TRUE(faults.empty()) << faults.size() << " controls are too small:" << report;
}

// A page address carries a level after "#level="; anything else is no level.
TEST(SharedLevelAddressTest, TheLevelAfterTheKeyAndNothingElse) {
    TestWorld tw(VS_SOURCE_ASSETS);
    EditorLevel level;
    level.SetName("Shared");
    level.Add(VS_SOURCE_ASSETS, "Pig", {8.f, -3.605f});
    const std::string link = ShareLink::EncodeLevel(level.document());
    ASSERT_FALSE(link.empty());
    for (const std::string& address : {"https://example.org/play/#level=" + link,
                                       "https://example.org/?lang=de#level=" + link + "&x=1"}) {
        std::string error;
        auto doc = SharedLevelFromAddress(tw.world(), address, &error);
        ASSERT_TRUE(doc) << error;
        EXPECT_EQ(doc->pieces, level.document().pieces);
        EXPECT_EQ(doc->name, "Shared");
    }
    for (const std::string& bad : std::vector<std::string>{"https://example.org/", "https://example.org/#level=",
                            "https://example.org/#level=" + link.substr(0, link.size() - 3),
                            "https://example.org/#level=vs9." + link.substr(4)}) {
        std::string error;
        EXPECT_FALSE(SharedLevelFromAddress(tw.world(), bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace
}  // namespace vs::test
