// veggie-tool: searches winning throws for a level headless and plays replays back.
//   veggie-tool solve "Level 1" [--assets DIR] [--out FILE] [--threads N]
//   veggie-tool replay FILE [--assets DIR]
//   veggie-tool script FILE OUT.json     (also writes the replay's pointer input as an --input timeline)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "game/RegisterGame.h"
#include "game/match/GameManager.h"
#include "game/match/ReplayDriver.h"
#include "game/match/ReplayRuns.h"

namespace {

using namespace vs;

using Outcome = ReplayOutcome;

Outcome Run(const std::string& assets, const Replay& replay, const std::string& timeline = {}) {
    return PlayReplay(assets, replay, timeline);
}

// The pulls tried for each throw: angles from 8 to 78 degrees above the backward horizontal, five lengths.
std::vector<Vector2> CandidatePulls() {
    std::vector<Vector2> pulls;
    for (int a = 0; a <= 28; ++a) {
        float angle = (8.f + 2.5f * static_cast<float>(a)) * 3.14159265f / 180.f;
        for (float d : {1.0f, 1.15f, 1.3f, 1.4f, 1.5f}) pulls.push_back({-std::cos(angle) * d, -std::sin(angle) * d});
    }
    return pulls;
}

// Better: a win over no win, else fewer pigs left. Ties keep the earlier candidate.
bool Better(const Outcome& o, const Outcome& than) {
    bool won = o.state == GameState::Won, thanWon = than.state == GameState::Won;
    return (won && !thanWon) || (won == thanWon && o.pigsLeft < than.pigsLeft);
}

int Solve(const std::string& assets, const std::string& scene, const std::string& out, int threads) {
    Replay best{scene, 0, {}};
    const std::vector<Vector2> pulls = CandidatePulls();
    for (int shot = 0; shot < 8; ++shot) {
        std::vector<Replay> candidates(pulls.size(), best);
        for (size_t i = 0; i < pulls.size(); ++i) candidates[i].pulls.push_back(pulls[i]);
        std::vector<Outcome> outcomes = PlayReplays(assets, candidates, threads);
        Outcome bestOutcome{GameState::Lost, 1 << 20, 0};
        Vector2 bestPull{};
        for (size_t i = 0; i < outcomes.size(); ++i) {
            if (Better(outcomes[i], bestOutcome)) {
                bestOutcome = outcomes[i];
                bestPull = pulls[i];
            }
        }
        best.pulls.push_back(bestPull);
        std::printf("throw %d: pull (%.3f, %.3f) leaves %d pigs%s\n", shot + 1, bestPull.x, bestPull.y,
                    bestOutcome.pigsLeft, bestOutcome.state == GameState::Won ? ", won" : "");
        if (bestOutcome.state == GameState::Won) {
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
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--assets" && i + 1 < args.size()) assets = args[++i];
        else if (args[i] == "--out" && i + 1 < args.size()) out = args[++i];
        else if (args[i] == "--threads" && i + 1 < args.size()) threads = std::max(1, std::atoi(args[++i].c_str()));
        else positional.push_back(args[i]);
    }
    if (positional.size() == 2 && positional[0] == "solve") {
        if (out.empty()) out = assets + "/replays/" + positional[1] + ".json";
        return Solve(assets, positional[1], out, threads);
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
    std::fprintf(stderr, "usage: veggie-tool solve SCENE [--assets DIR] [--out FILE] [--threads N]\n"
                         "       veggie-tool replay FILE [--assets DIR]\n"
                         "       veggie-tool script FILE OUT.json [--assets DIR]\n");
    return 64;
}
