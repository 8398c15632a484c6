// veggie-tool: searches winning throws for a level headless and plays replays back.
//   veggie-tool solve "Level 1" [--assets DIR] [--out FILE]
//   veggie-tool replay FILE [--assets DIR]
//   veggie-tool script FILE OUT.json     (also writes the replay's pointer input as an --input timeline)
//   veggie-tool report                   (docs/levels.md and the contact sheet docs/levels.png)
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/EngineServices.h"
#include "engine/save/SaveStore.h"
#include "game/RegisterGame.h"
#include "game/match/GameManager.h"
#include "game/match/ReplayDriver.h"
#include "game/progress/ScoreManager.h"
#include "tools/solve/LevelReport.h"

namespace {

using namespace vs;

struct Outcome {
    GameState state;
    int pigsLeft;
    int frames;
    int score = 0;  // the bird bonus included once won
};

Outcome Run(const std::string& assets, const Replay& replay, const std::string& timeline = {}) {
    SaveStore::Open({});
    AppOptions options;
    options.headless = true;
    options.assets = assets;
    World world({assets, replay.seed});
    InstallEngineServices(world, options);
    world.scenes().LoadBuildList();
    std::string error;
    if (!world.scenes().LoadSceneNow(replay.scene, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return {GameState::Lost, 99, 0};
    }
    ReplayDriver driver(world);
    GameState state = driver.Play(replay.pulls);
    if (!timeline.empty() && !driver.SaveTimeline(timeline, error)) std::fprintf(stderr, "%s\n", error.c_str());
    ScoreManager* keeper = world.FindObjectOfType<ScoreManager>();
    return {state, driver.pigsLeft(), driver.frames(), keeper ? keeper->GetScore() : 0};
}

// A win beats no win and the higher score the lower; short of a win, fewer pigs left, then more wrecked.
// Each throw is chosen greedily, so the first throw that wins ends the search: the unused vegetables'
// bonus (1000 each) is what makes the medals.
bool Better(const Outcome& o, const Outcome& than) {
    bool won = o.state == GameState::Won, thanWon = than.state == GameState::Won;
    if (won != thanWon) return won;
    if (!won && o.pigsLeft != than.pigsLeft) return o.pigsLeft < than.pigsLeft;
    return o.score > than.score;
}

// A bar on stderr while a throw is searched, when that is a terminal.
void Progress(int shot, int done, int total) {
    static const bool terminal = isatty(fileno(stderr)) != 0;
    if (!terminal) return;
    constexpr int kWidth = 30;
    int filled = done * kWidth / total;
    std::fprintf(stderr, "\rthrow %d [%s%s] %d/%d", shot + 1, std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(kWidth - filled), '.').c_str(), done, total);
    if (done == total) std::fprintf(stderr, "\r%*s\r", kWidth + 24, "");
}

int Solve(const std::string& assets, const std::string& scene, const std::string& out) {
    Replay best{scene, 0, {}};
    for (int shot = 0; shot < 8; ++shot) {
        Replay candidate = best;
        candidate.pulls.push_back({});
        Outcome bestOutcome{GameState::Lost, 1 << 20, 0};
        Vector2 bestPull{};
        constexpr int kAngles = 29, kLengths = 5;
        int tried = 0;
        for (int a = 0; a < kAngles; ++a) {
            float angle = (8.f + 2.5f * static_cast<float>(a)) * 3.14159265f / 180.f;
            for (float d : {1.0f, 1.15f, 1.3f, 1.4f, 1.5f}) {
                candidate.pulls.back() = {-std::cos(angle) * d, -std::sin(angle) * d};
                Outcome o = Run(assets, candidate);
                Progress(shot, ++tried, kAngles * kLengths);
                if (Better(o, bestOutcome)) {
                    bestOutcome = o;
                    bestPull = candidate.pulls.back();
                }
            }
        }
        best.pulls.push_back(bestPull);
        std::printf("throw %d: pull (%.3f, %.3f) leaves %d pigs, score %d%s\n", shot + 1, bestPull.x, bestPull.y,
                    bestOutcome.pigsLeft, bestOutcome.score, bestOutcome.state == GameState::Won ? ", won" : "");
        if (bestOutcome.state == GameState::Won) {
            std::printf("best score %d with %zu vegetables, medal %s\n", bestOutcome.score, best.pulls.size(),
                        MedalName(bestOutcome.score));
            std::string error;
            if (!best.Save(out, error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return 1;
            }
            std::printf("wrote %s\n", out.c_str());
            return 0;
        }
    }
    std::fprintf(stderr, "no winning sequence found\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetConsoleEnabled(false);
    RegisterGameTypes();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string assets = VS_SOURCE_ASSETS;
    std::string out;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--assets" && i + 1 < args.size()) assets = args[++i];
        else if (args[i] == "--out" && i + 1 < args.size()) out = args[++i];
        else positional.push_back(args[i]);
    }
    if (positional.size() == 1 && positional[0] == "report") return RunLevelReport(assets, assets + "/../docs");
    if (positional.size() == 2 && positional[0] == "solve") {
        if (out.empty()) out = assets + "/replays/" + positional[1] + ".json";
        return TimedSolve(assets, positional[1], out, [&] { return Solve(assets, positional[1], out); });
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
        return o.state == GameState::Won ? 0 : 1;
    }
    std::fprintf(stderr, "usage: veggie-tool solve SCENE [--assets DIR] [--out FILE]\n"
                         "       veggie-tool replay FILE [--assets DIR]\n"
                         "       veggie-tool script FILE OUT.json [--assets DIR]\n");
    return 64;
}
