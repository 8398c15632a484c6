/*
 * Reports on the game's levels and keeps their records in one JSON file beside the replays. The
 * full report opens every level of the build list headless, counts its pieces, plays its committed
 * replay and merges in the recorded solve time and play-test figures, then writes a table, a
 * chart, a picture of the opening frames and the README's copy of the table. The recording
 * functions load the whole records file, change one level's entry and write the file back, so a
 * solve and a play-test can be recorded separately. A timed solve is recorded only after its
 * written replay has been played back and has won.
 */
#include "tools/solve/LevelReport.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/JsonFile.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/SceneManager.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/FileWrite.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/EngineServices.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlOffscreen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SdlTextMeasurer.h"
#include "game/match/GameManager.h"
#include "game/match/Playtest.h"
#include "game/match/ReplayDriver.h"
#include "game/menu/LevelButton.h"
#include "game/progress/ScoreManager.h"
#include "game/sling/Bird.h"
#include "tools/solve/DifficultyReport.h"
#include "tools/solve/Records.h"

namespace vs {
namespace {

// The first build index that is a level: the menus and the game's own scenes come before.
constexpr int kFirstLevelIndex = 3;
// The report's caption says "five to a row", so a new column count needs that text changed as
// well.
constexpr int kTileWidth = 480, kTileHeight = 270, kColumns = 5;
// The opening frame: the tap-to-start view once the pieces that grow in have grown.
constexpr int kOpeningFrames = 60;

// One level's line in the report. CountPieces fills the piece counts and PlayCommittedReplay the
// replay fields; the defaults stand for a level without a replay or a recorded solve.
struct LevelRow {
    std::string scene;
    std::map<std::string, int> vegetables;  // kind (object name without its number) -> count
    int pigs = 0, blocks = 0, bosses = 0;
    // Both are needed: a replay that loads but does not win is shown as "not won", a missing or
    // unreadable one as "no replay".
    bool hasReplay = false, won = false;
    int score = 0;
    size_t thrown = 0;  // the replay's vegetables
    // A negative value means no recorded time and is shown as a dash.
    double solveSeconds = -1;
};

// Returns null with the reason in error when the build list or the scene fails to load. The
// services are installed before the scene loads, so they are already there for its objects.
std::unique_ptr<World> OpenLevel(const std::string& assets, const std::string& scene, uint32_t seed, std::string& error) {
    SaveStore::Open({});  // in memory: each level starts from no progress
    AppOptions options;
    options.headless = true;
    options.assets = assets;
    auto world = std::make_unique<World>(WorldOptions{assets, seed});
    InstallEngineServices(*world, options);
    if (!world->scenes().LoadBuildList(&error) || !world->scenes().LoadSceneNow(scene, &error)) return nullptr;
    return world;
}

// Compares registered type names, so a component can be recognised without including its class.
bool HasComponentNamed(const GameObject& o, const char* typeName) {
    for (const auto& c : o.components()) {
        if (TypeRegistry::Instance().TypeNameOf(*c) == typeName) return true;
    }
    return false;
}


// Expects a freshly opened level, before any frame has run, so the counts describe the level as it
// starts.
void CountPieces(World& world, LevelRow& row) {
    // The key is the name without its number, so numbered copies of one vegetable add up under one
    // kind.
    for (Bird* bird : world.FindObjectsOfType<Bird>()) ++row.vegetables[VegetableKind(bird->gameObject()->name)];
    for (GameObject* o : world.FindGameObjectsWithTag("Pig")) {
        // Bosses carry the "Pig" tag too; testing for the component first keeps each object in
        // just one of the two counts.
        if (HasComponentNamed(*o, "BossHealth")) ++row.bosses;
        else ++row.pigs;
    }
    row.blocks = static_cast<int>(world.FindGameObjectsWithTag("Brick").size());
}

// Plays the replay to its end in a world of its own. Failures are printed and not returned: the
// row keeps what was set so far, and callers look at hasReplay and won.
void PlayCommittedReplay(const std::string& assets, LevelRow& row) {
    std::string path = assets + "/replays/" + row.scene + ".json";
    if (!std::filesystem::exists(path)) return;
    Replay replay;
    std::string error;
    if (!Replay::Load(path, replay, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return;
    }
    // Set before the world opens, so a replay whose level cannot be opened is reported as "not
    // won" and not as missing.
    row.hasReplay = true;
    row.thrown = replay.pulls.size();
    // Uses the scene and seed stored in the replay, not the seed 0 used for counting and drawing,
    // so the pulls meet the conditions they were recorded with.
    auto world = OpenLevel(assets, replay.scene, replay.seed, error);
    if (!world) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return;
    }
    ReplayDriver driver(*world);
    row.won = driver.Play(replay.pulls) == GameState::Won;
    // The bird bonus is in the score from the moment the level is won.
    if (ScoreManager* keeper = world->FindObjectOfType<ScoreManager>()) row.score = keeper->GetScore();
}


// The text of one table cell. Columns 0 to 7 follow the table header after "Level", so a change in
// either needs the other changed.
std::string Cell(const LevelRow& row, int column) {
    char buf[64];
    switch (column) {
        case 0: {
            int total = 0;
            std::string kinds;
            for (const auto& [kind, n] : row.vegetables) {
                total += n;
                // The map iterates in alphabetical order, which keeps the text stable between
                // runs. Two of kind A and one of kind B give "3 (A ×2, B)".
                kinds += (kinds.empty() ? "" : ", ") + kind + (n > 1 ? " ×" + std::to_string(n) : "");
            }
            return std::to_string(total) + (kinds.empty() ? "" : " (" + kinds + ")");
        }
        case 1: return std::to_string(row.pigs);
        case 2: return std::to_string(row.blocks);
        case 3: return std::to_string(row.bosses);
        // The score appears only for a win, although the row also holds the score of a replay that
        // lost.
        case 4: return !row.hasReplay ? "no replay" : row.won ? std::to_string(row.score) : "not won";
        case 5: return row.hasReplay ? std::to_string(row.thrown) : "–";
        case 6: return row.hasReplay && row.won ? MedalName(row.score) : "–";
        default:
            if (row.solveSeconds < 0) return "–";
            std::snprintf(buf, sizeof buf, "%.1f s", row.solveSeconds);
            return buf;
    }
}

// The table of every level, with a line that counts the medals.
std::string LevelTable(const std::vector<LevelRow>& rows) {
    std::string text =
        "| Level | Vegetables | Pigs | Blocks | Bosses | Best score | Vegetables used | Medal | Solve time |\n"
        "|---|---|---|---|---|---|---|---|---|\n";
    int silver = 0, gold = 0, platinum = 0;
    for (const LevelRow& row : rows) {
        text += "| " + row.scene;
        for (int column = 0; column < 8; ++column) text += " | " + Cell(row, column);
        text += " |\n";
        if (row.hasReplay && row.won) {
            // Each comparison adds 0 or 1, and the counts are cumulative: a score of 12000 counts
            // as both silver and gold. The limits are repeated in WriteTable's text and must agree
            // with it.
            silver += row.score >= 5000;
            gold += row.score >= 10000;
            platinum += row.score >= 15000;
        }
    }
    text += "\n" + std::to_string(rows.size()) + " levels; their replays reach silver or better on " +
            std::to_string(silver) + ", gold or better on " + std::to_string(gold) + " and platinum on " +
            std::to_string(platinum) + ".\n";
    return text;
}

// Replaces the whole document, so hand edits to it last only until the next report. The pictures
// are linked by bare file name and must be written to the same folder.
bool WriteTable(const std::string& path, const std::vector<LevelRow>& rows, const std::vector<LevelFigures>& played) {
    std::string text =
        "# Levels\n\n"
        "Written by `veggie-tool report`. The score is the committed replay's (`assets/replays/`), the bird bonus\n"
        "included; medals: silver from 5000, gold from 10000, platinum from 15000. The solve time is the solver's\n"
        "last run on the level.\n\n"
        "![Every level's opening frame, in build order, five to a row](levels.png)\n\n" +
        LevelTable(rows) +
        "\n## Play-tested\n\n"
        "The figures `veggie-tool playtest --all --record` keeps in `assets/replays/records.json`: each simulated\n"
        "player's win rate per attempt (see the README for the models), the share of the committed replay's\n"
        "perturbations (up to 1 degree and 2 % of pull per throw) that still win, whether a plain pull of 60 % of\n"
        "the maximum scores, the best possible score (every piece, won with the first vegetable), the share of the\n"
        "aiming player's wins that reach silver, and the opening view at 1280x720.\n\n"
        "![The difficulty curve: win rates per level and the medals of the aiming player's wins](difficulty.svg)\n\n" +
        PlaytestTable(played);
    return WriteWholeFile(path, text).empty();
}

// Puts the table between the README's two markers, when it has them.
bool UpdateReadme(const std::string& path, const std::vector<LevelRow>& rows) {
    // The start marker includes its line break, so the table begins on a line of its own.
    static const std::string kBegin = "<!-- levels table: written by veggie-tool report -->\n";
    static const std::string kEnd = "<!-- end of levels table -->";
    std::ifstream in(path, std::ios::binary);
    // A README that is absent or lacks the markers is left alone and counts as success; only a
    // failed write returns false.
    if (!in) return true;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t begin = text.find(kBegin), end = text.find(kEnd);
    if (begin == std::string::npos || end == std::string::npos || end < begin) return true;
    // Only the text between the markers is replaced. Both markers survive for the next run, and
    // the table's final line break keeps the end marker at the start of its line.
    text.replace(begin + kBegin.size(), end - begin - kBegin.size(), LevelTable(rows));
    return WriteWholeFile(path, text).empty();
}

// Draws each level's opening frame and tiles the frames into one picture.
bool WriteContactSheet(const std::string& assets, const std::string& path, const std::vector<LevelRow>& rows) {
    const int count = static_cast<int>(rows.size());
    // Fewer than five levels make a narrower sheet, and the lower bound of 1 keeps the division
    // below valid when there are none.
    const int columns = std::min(kColumns, std::max(1, count));
    // Division rounded up: 22 levels in 5 columns need (22 + 4) / 5 = 5 lines.
    const int lines = (count + columns - 1) / columns;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * kTileWidth, std::max(1, lines) * kTileHeight, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) return false;
    // This colour stays visible where the last line has fewer levels than columns.
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0x2b, 0x21, 0x18));
    // Set before any level opens, so that screen-dependent layout uses the tile's size. The
    // setting is process-wide and is not put back here.
    Screen::SetSize(kTileWidth, kTileHeight);
    SdlOffscreen offscreen(kTileWidth, kTileHeight);
    bool ok = offscreen.ok();
    if (ok) {
        // Lives in the inner block so that it is destroyed before the offscreen target whose
        // renderer it uses.
        SdlRenderer drawer(offscreen.renderer());
        for (int i = 0; i < count && ok; ++i) {
            std::string error;
            auto world = OpenLevel(assets, rows[static_cast<size_t>(i)].scene, 0, error);
            if (!world) {
                std::fprintf(stderr, "%s\n", error.c_str());
                ok = false;
                break;
            }
            if (auto* events = world->GetService<EventSystem>()) {
                // Text is measured with the fonts that draw it, and this is in place before the
                // first frame runs.
                events->SetTextMeasurer(std::make_unique<SdlTextMeasurer>(drawer.fonts()));
            }
            // Sixty steps of 1/60 s advance the level by one second.
            for (int f = 0; f < kOpeningFrames; ++f) world->Frame(1.f / 60.f);
            drawer.Draw(*world);
            // SDL may batch draw calls; flushing makes sure they have reached the surface before
            // it is copied.
            SDL_RenderFlush(offscreen.renderer());
            // Copies the pixels as they are, instead of blending the frame with the sheet by its
            // alpha.
            SDL_SetSurfaceBlendMode(offscreen.surface(), SDL_BLENDMODE_NONE);
            SDL_Rect at{(i % columns) * kTileWidth, (i / columns) * kTileHeight, kTileWidth, kTileHeight};
            ok = SDL_BlitSurface(offscreen.surface(), nullptr, sheet, &at) == 0;
        }
    }
    // A single failed level means that no picture is saved, but the sheet is freed either way.
    ok = ok && Screenshot::SaveSurface(sheet, path);
    SDL_FreeSurface(sheet);
    return ok;
}

}  // namespace

// No file yet is no records; a damaged one is reported and ignored (the next solve writes it anew).
nlohmann::json LoadRecords(const std::string& assets) {
    std::string path = assets + "/replays/records.json";
    nlohmann::json doc = nlohmann::json::object();
    std::string text, error;
    // A missing file returns silently. A failed read or parse leaves the switch and is reported
    // below.
    switch (ReadFileCapped(path, text, error)) {
        case FileReadStatus::Missing: return doc;
        case FileReadStatus::Ok:
            if (ParseRecords(text, path, doc, error)) return doc;
            break;
        default: break;
    }
    std::fprintf(stderr, "%s: ignored (%s)\n", path.c_str(), error.c_str());
    // Returns a new empty object, whatever the failed parse may have left in doc.
    return nlohmann::json::object();
}

// Derives the medal from the image the level button would show, so the report follows the button's
// choice. The results are string literals, so the pointer stays valid; an image it does not know
// gives "none".
const char* MedalName(int score) {
    std::string image = LevelButton::MedalImageName(score);
    if (image == "PlatinButton") return "platinum";
    if (image == "GoldButton") return "gold";
    if (image == "SilverButton") return "silver";
    return "none";
}

namespace {

// Rewrites the whole file, indented by one space per level. On failure it returns false and puts
// the path and reason in error.
bool WriteRecords(const std::string& assets, const nlohmann::json& doc, std::string& error) {
    std::string path = assets + "/replays/records.json";
    if (const std::string why = WriteWholeFile(path, doc.dump(1) + "\n"); !why.empty()) {
        error = "cannot write " + path + ": " + why;
        return false;
    }
    return true;
}

// The level's entry, an object, keeping whatever else is recorded of it.
nlohmann::json& EntryOf(nlohmann::json& doc, const std::string& scene) {
    // An entry that is missing or not an object is replaced by an empty one, so callers can assign
    // fields. The returned reference points into doc and is valid only while doc lives.
    if (!doc.contains(scene) || !doc[scene].is_object()) doc[scene] = nlohmann::json::object();
    return doc[scene];
}

}  // namespace

bool RecordSolve(const std::string& assets, const std::string& scene, int score, double seconds, std::string& error) {
    nlohmann::json doc = LoadRecords(assets);
    nlohmann::json& entry = EntryOf(doc, scene);
    entry["score"] = score;
    // Rounded to tenths: 12.34 becomes 123.4, then 123, and is stored as 12.3.
    entry["solveSeconds"] = static_cast<double>(std::lround(seconds * 10.0)) / 10.0;
    return WriteRecords(assets, doc, error);
}

bool RecordPlaytest(const std::string& assets, const std::string& scene, const nlohmann::json& figures, std::string& error) {
    nlohmann::json doc = LoadRecords(assets);
    // Replaces the earlier play-test figures as a whole and leaves the level's score and solve
    // time as they were.
    EntryOf(doc, scene)["playtest"] = figures;
    return WriteRecords(assets, doc, error);
}

int TimedSolve(const std::string& assets, const std::string& scene, const std::string& out,
               const std::function<int()>& solve) {
    // A steady clock, so a change of the system time during a long solve does not distort the
    // result.
    auto start = std::chrono::steady_clock::now();
    int code = solve();
    // The solver's own failure code is passed on, and nothing is recorded.
    if (code != 0) return code;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("solved in %.1f s\n", seconds);
    // Only the committed replay's score is the level's record.
    if (out != assets + "/replays/" + scene + ".json") return 0;
    LevelRow row;
    row.scene = scene;
    PlayCommittedReplay(assets, row);
    std::string error;
    // Also catches a replay that is missing or cannot be loaded, because won is then still false.
    if (!row.won) {
        std::fprintf(stderr, "%s: the written replay does not win when played back\n", out.c_str());
        return 1;
    }
    // A record that cannot be written is only printed: the replay itself exists and wins, so the
    // solve still returns 0.
    if (!RecordSolve(assets, scene, row.score, seconds, error)) std::fprintf(stderr, "%s\n", error.c_str());
    return 0;
}

int RunLevelReport(const std::string& assets, const std::string& docsFolder) {
    const std::string docs = std::filesystem::path(docsFolder).lexically_normal().string();
    std::string error;
    // This world serves only to read the build list; each level is opened in a world of its own.
    World lister({assets, 0});
    if (!lister.scenes().LoadBuildList(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const nlohmann::json records = LoadRecords(assets);
    std::vector<LevelRow> rows;
    for (int i = kFirstLevelIndex; i < lister.scenes().sceneCountInBuildSettings(); ++i) {
        LevelRow row;
        row.scene = lister.scenes().NameOf(i);
        auto world = OpenLevel(assets, row.scene, 0, error);
        if (!world) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        CountPieces(*world, row);
        // Releases the counted level before the replay opens its own world.
        world.reset();
        PlayCommittedReplay(assets, row);
        row.solveSeconds = RecordedSolveSeconds(records, row.scene);
        std::printf("%s: %s\n", row.scene.c_str(), Cell(row, 4).c_str());
        rows.push_back(std::move(row));
    }
    std::vector<LevelFigures> played;
    // Adds one entry per row, even without recorded figures, because the table and chart take the
    // level number from the position.
    for (const LevelRow& row : rows) {
        // The checks must come before the lookups: records is const, and operator[] on a const
        // JSON object requires the key to exist.
        const nlohmann::json* figures = records.contains(row.scene) && records[row.scene].is_object() &&
                                                records[row.scene].contains("playtest")
                                            ? &records[row.scene]["playtest"]
                                            : nullptr;
        played.push_back(FiguresFromJson(row.scene, figures ? *figures : nlohmann::json()));
        // Accepted faults are read from the level's entry itself, not from its "playtest" part, so
        // recording new figures does not remove them.
        if (records.contains(row.scene)) played.back().accepted = AcceptedFaults(records[row.scene]);
    }
    if (!WriteTable(docs + "/levels.md", rows, played) || !WriteDifficultyChart(docs + "/difficulty.svg", played)) {
        std::fprintf(stderr, "cannot write %s/levels.md\n", docs.c_str());
        return 1;
    }
    if (!WriteContactSheet(assets, docs + "/levels.png", rows)) {
        std::fprintf(stderr, "cannot draw %s/levels.png\n", docs.c_str());
        return 1;
    }
    // The README is expected one folder above the docs folder: "docs" gives "docs/../README.md",
    // which normalises to "README.md".
    const std::string readme = (std::filesystem::path(docs) / ".." / "README.md").lexically_normal().string();
    // Comes last, so the README is touched only after the other outputs have been written.
    if (!UpdateReadme(readme, rows)) {
        std::fprintf(stderr, "cannot write %s\n", readme.c_str());
        return 1;
    }
    std::printf("wrote %s/levels.md and %s/levels.png\n", docs.c_str(), docs.c_str());
    return 0;
}

}  // namespace vs
