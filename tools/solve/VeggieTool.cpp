// veggie-tool: searches winning throws for a level headless and plays replays back.
//   veggie-tool solve "Level 1" [--assets DIR] [--out FILE] [--threads N] [--beam K] [--max-throws N]
//                               [--max-runs N] [--no-progress]
//   veggie-tool solve ID --levels DIR [...]   (a player's level: DIR/ID.json of a "My levels" folder)
//   veggie-tool replay FILE [--assets DIR]
//   veggie-tool playtest SCENE|--all [--attempts N] [--model M] [--threads N] [--seed S] [--record]
//   veggie-tool report                   (docs/levels.md and the contact sheet docs/levels.png)
//   veggie-tool script FILE OUT.json     (also writes the replay's pointer input as an --input timeline)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AppOptions.h"
#include "game/RegisterGame.h"
#include "game/editor/MyLevels.h"
#include "game/match/GameManager.h"
#include "game/match/ReplayDriver.h"
#include "game/match/ReplayRuns.h"
#include "tools/solve/LevelReport.h"
#include "tools/solve/PlaytestCommand.h"
#include "game/match/Solver.h"

namespace {

using namespace vs;

using Outcome = ReplayOutcome;

// The script command passes a timeline path, the replay command an empty one.
Outcome Run(const std::string& assets, const Replay& replay, const std::string& timeline = {}) {
    return PlayReplay(assets, replay, timeline);
}

int Report(const std::optional<Solution>& found, const std::string& out, const SolveOptions& options) {
    if (!found) {
        std::fprintf(stderr, "no winning sequence found within %d throws and %zu runs\n", options.maxThrows,
                     options.maxRuns);
        return 1;
    }
    for (size_t i = 0; i < found->replay.pulls.size(); ++i) {
        const ReplayStep& step = found->replay.pulls[i];
        std::printf("throw %zu: pull (%.3f, %.3f)", i + 1, step.pull.x, step.pull.y);
        if (step.tap) std::printf(" tap at %.2f s", *step.tap);
        std::printf("\n");
    }
    std::printf("best score %d with %zu vegetables, medal %s (%zu runs)\n", found->outcome.score,
                found->replay.pulls.size(), MedalName(found->outcome.score), found->runs);
    std::string error;
    if (!found->replay.Save(out, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %s\n", out.c_str());
    return 0;
}

int Solve(const std::string& assets, const std::string& scene, const std::string& out, const SolveOptions& options) {
    return Report(SolveLevel(assets, scene, options), out, options);
}

// A player's level from a "My levels" folder. Only a level id is taken (letters, digits, '-' and '_'), so the
// file read is always DIR/ID.json and nothing outside the folder; the replay goes beside it unless --out says.
int SolveMyLevel(const std::string& assets, const std::string& folder, const std::string& id, std::string out,
                 const SolveOptions& options) {
    if (!MyLevels::IsLevelId(id)) {
        std::fprintf(stderr, "\"%s\" is not a level id (letters, digits, '-' and '_')\n", id.substr(0, 80).c_str());
        return 2;
    }
    std::string error;
    std::optional<std::string> text = MyLevels(folder).Load(id, &error);
    if (!text) {
        std::fprintf(stderr, "%s: %s\n", folder.c_str(), error.c_str());
        return 2;
    }
    Replay level;
    level.scene = id;
    level.sceneText = std::make_shared<const std::string>(std::move(*text));
    if (out.empty()) out = (std::filesystem::path(folder) / (id + ".replay.json")).string();
    return Report(SolveLevel(assets, level, options), out, options);
}

// A plain scene name (no folder part, no hidden or relative name) with its file in ASSETS/scenes.
bool IsSceneOf(const std::string& assets, const std::string& name) {
    if (name.empty() || name.front() == '.' || name.find_first_of("/\\") != std::string::npos) return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    std::error_code ec;
    return std::filesystem::is_regular_file(assets + "/scenes/" + name + ".json", ec);
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetConsoleEnabled(false);
    RegisterGameTypes();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string assets = VS_SOURCE_ASSETS;
    if (!args.empty() && args[0] == "playtest") {
        std::vector<std::string> rest;
        for (size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--assets" && i + 1 < args.size()) assets = args[++i];
            else rest.push_back(args[i]);
        }
        return RunPlaytest(assets, rest);
    }
    std::string out, levels;
    SolveOptions solve;
    solve.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    solve.progress = true;
    std::vector<std::string> positional;
    // Every number is checked whole: "--max-throws 1099511627776" once became 1 without a word.
    auto number = [&](size_t& i, long long min, long long max, long long& into) {
        const std::string name = args[i];
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "%s needs a value\n", name.c_str());
            return false;
        }
        const std::string text = args[++i];
        if (ParseWholeNumber(text, min, max, into)) return true;
        std::fprintf(stderr, "%s: expected a whole number from %lld to %lld, got %s\n", name.c_str(), min, max,
                     text.substr(0, 40).c_str());
        return false;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        long long n = 0;
        if (args[i] == "--assets" && i + 1 < args.size()) assets = args[++i];
        else if (args[i] == "--out" && i + 1 < args.size()) out = args[++i];
        else if (args[i] == "--levels" && i + 1 < args.size()) levels = args[++i];
        else if (args[i] == "--threads") {
            if (!number(i, 1, 256, n)) return 64;
            solve.threads = static_cast<int>(n);
        } else if (args[i] == "--beam") {
            if (!number(i, 1, 64, n)) return 64;
            solve.beam = static_cast<int>(n);
        } else if (args[i] == "--max-throws") {
            if (!number(i, 1, 64, n)) return 64;
            solve.maxThrows = static_cast<int>(n);
        } else if (args[i] == "--max-runs") {
            if (!number(i, 1, 1000000000, n)) return 64;
            solve.maxRuns = static_cast<size_t>(n);
        } else if (args[i] == "--no-progress") solve.progress = false;
        else positional.push_back(args[i]);
    }
    if (positional.size() == 1 && positional[0] == "report") return RunLevelReport(assets, assets + "/../docs");
    if (positional.size() == 2 && positional[0] == "solve" && !levels.empty()) {
        return SolveMyLevel(assets, levels, positional[1], out, solve);
    }
    if (positional.size() == 2 && positional[0] == "solve") {
        // The name becomes part of the replay's path: only a scene of the asset folder is taken.
        if (!IsSceneOf(assets, positional[1])) {
            std::fprintf(stderr, "no scene named \"%s\" in %s/scenes\n", positional[1].substr(0, 80).c_str(),
                         assets.c_str());
            return 2;
        }
        if (out.empty()) out = assets + "/replays/" + positional[1] + ".json";
        return TimedSolve(assets, positional[1], out, [&] { return Solve(assets, positional[1], out, solve); });
    }
    if ((positional.size() == 2 && positional[0] == "replay") || (positional.size() == 3 && positional[0] == "script")) {
        Replay replay;
        std::string error;
        if (!Replay::Load(positional[1], replay, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        Outcome o = Run(assets, replay, positional.size() == 3 ? positional[2] : std::string());
        std::printf("%s: %s with %d pigs left after %d frames\n", replay.scene.c_str(),
                    o.state == GameState::Won ? "won" : "not won", o.pigsLeft, o.frames);
        if (!o.writeError.empty()) {
            std::fprintf(stderr, "%s\n", o.writeError.c_str());
            return 1;
        }
        return o.state == GameState::Won ? 0 : 1;
    }
    std::fprintf(stderr, "usage: veggie-tool solve SCENE [--assets DIR] [--out FILE] [--threads N] [--beam K]\n"
                         "                         [--max-throws N] [--max-runs N] [--no-progress]\n"
                         "       veggie-tool solve ID --levels DIR [--out FILE] [...]\n"
                         "       veggie-tool replay FILE [--assets DIR]\n"
                         "       veggie-tool playtest SCENE|--all [--attempts N] [--model M] [--threads N] [--seed S]\n"
                         "                            [--record] [--assets DIR]\n"
                         "       veggie-tool script FILE OUT.json [--assets DIR]\n");
    return 64;
}
