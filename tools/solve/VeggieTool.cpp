// veggie-tool: searches winning throws for a level headless and plays replays back.
//   veggie-tool solve "Level 1" [--assets DIR] [--out FILE] [--threads N]
//   veggie-tool replay FILE [--assets DIR]
//   veggie-tool report                   (docs/levels.md and the contact sheet docs/levels.png)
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
#include "tools/solve/LevelReport.h"

namespace {

using namespace vs;

using Outcome = ReplayOutcome;

Outcome Run(const std::string& assets, const Replay& replay, const std::string& timeline = {}) {
    return PlayReplay(assets, replay, timeline);
}

// A win beats no win, fewer pigs left beat more, and of two wins the quicker one is better. Ties keep the
// earlier candidate.
bool Better(const Outcome& a, const Outcome& b) {
    bool aWon = a.state == GameState::Won, bWon = b.state == GameState::Won;
    if (aWon != bWon) return aWon;
    // Of two wins the higher score (the unused vegetables' bonus of 1000 each makes the medals), then the
    // quicker one.
    if (aWon) return a.score != b.score ? a.score > b.score : a.frames < b.frames;
    // A boss takes several hits: without this tie-break the search cannot see a throw that wounds him.
    if (a.pigsLeft != b.pigsLeft) return a.pigsLeft < b.pigsLeft;
    if (a.bossHealthLeft != b.bossHealthLeft) return a.bossHealthLeft < b.bossHealthLeft;
    return a.score > b.score;
}

struct Tried {
    ReplayStep step;
    Outcome outcome;
};

// Plays `sofar` plus each step as the next throw, on parallel threads; outcome i belongs to step i.
std::vector<Tried> TryNext(const std::string& assets, const Replay& sofar, const std::vector<ReplayStep>& steps,
                           int threads) {
    std::vector<Replay> candidates(steps.size(), sofar);
    for (size_t i = 0; i < steps.size(); ++i) candidates[i].pulls.push_back(steps[i]);
    std::vector<Outcome> outcomes = PlayReplays(assets, candidates, threads);
    std::vector<Tried> tried;
    for (size_t i = 0; i < steps.size(); ++i) tried.push_back({steps[i], outcomes[i]});
    return tried;
}

// Every pull of the search grid for the next throw: angles from 8 to 78 degrees above the backward
// horizontal, five lengths, as plain pulls.
std::vector<Tried> SearchPulls(const std::string& assets, const Replay& sofar, int threads) {
    std::vector<ReplayStep> steps;
    for (int a = 0; a <= 28; ++a) {
        float angle = (8.f + 2.5f * static_cast<float>(a)) * 3.14159265f / 180.f;
        for (float d : {1.0f, 1.15f, 1.3f, 1.4f, 1.5f}) steps.push_back(ReplayStep{-std::cos(angle) * d, -std::sin(angle) * d});
    }
    return TryNext(assets, sofar, steps, threads);
}

// The ability taps: the most promising plain pulls again, each with a tap at a range of moments in
// flight. A vegetable without an ability gains nothing here and keeps its plain pull.
std::vector<Tried> SearchTaps(const std::string& assets, const Replay& sofar, std::vector<Tried> plain, int threads) {
    constexpr size_t kPullsTried = 10;
    std::stable_sort(plain.begin(), plain.end(), [](const Tried& a, const Tried& b) { return Better(a.outcome, b.outcome); });
    if (plain.size() > kPullsTried) plain.resize(kPullsTried);
    std::vector<ReplayStep> steps;
    for (const Tried& t : plain) {
        for (int k = 1; k <= 15; ++k) steps.push_back(ReplayStep{t.step.pull, 0.1f * static_cast<float>(k)});
    }
    return TryNext(assets, sofar, steps, threads);
}

int Solve(const std::string& assets, const std::string& scene, const std::string& out, int threads) {
    Replay best{scene, 0, {}};
    for (int shot = 0; shot < 8; ++shot) {
        std::vector<Tried> plain = SearchPulls(assets, best, threads);
        std::vector<Tried> tapped = SearchTaps(assets, best, plain, threads);
        Tried chosen{{}, {GameState::Lost, 1 << 20, 0}};
        for (const auto* list : {&plain, &tapped}) {
            for (const Tried& t : *list) {
                if (Better(t.outcome, chosen.outcome)) chosen = t;
            }
        }
        best.pulls.push_back(chosen.step);
        std::printf("throw %d: pull (%.3f, %.3f)", shot + 1, chosen.step.pull.x, chosen.step.pull.y);
        if (chosen.step.tap) std::printf(" tap at %.2f s", *chosen.step.tap);
        std::printf(" leaves %d pigs%s\n", chosen.outcome.pigsLeft, chosen.outcome.state == GameState::Won ? ", won" : "");
        if (chosen.outcome.state == GameState::Won) {
            std::printf("best score %d with %zu vegetables, medal %s\n", chosen.outcome.score, best.pulls.size(),
                        MedalName(chosen.outcome.score));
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
    if (positional.size() == 1 && positional[0] == "report") return RunLevelReport(assets, assets + "/../docs");
    if (positional.size() == 2 && positional[0] == "solve") {
        if (out.empty()) out = assets + "/replays/" + positional[1] + ".json";
        return TimedSolve(assets, positional[1], out, [&] { return Solve(assets, positional[1], out, threads); });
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
