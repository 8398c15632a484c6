/*
 * Parses the playtest command line, checks the requested scenes against the build list, then plays
 * the levels one after another and prints their figures. Play itself happens in PlaytestLevel,
 * which reports back through the progress callback to a bar on stderr, while results go to stdout.
 * After a level's figures come its out-of-band faults, marked when its record accepts them, and
 * with --record its figures are saved before the next level starts. A run over the whole list ends
 * with a check of the win rates as a curve.
 */
#include "tools/solve/PlaytestCommand.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <thread>

#include "engine/content/SceneManager.h"
#include "engine/core/World.h"
#include "tools/solve/LevelReport.h"

namespace vs {

namespace {

constexpr int kFirstLevelIndex = 3;

// Accepts a whole decimal number within lo to hi and leaves out untouched otherwise. strtol
// reports overflow just through errno, which it never clears itself, hence the reset. The test on
// *end refuses trailing text, so "12x" fails although strtol reads 12 from it.
bool ParseCount(const std::string& text, long lo, long hi, long& out) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno || end == text.c_str() || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}

void Print(const LevelFigures& f) {
    std::printf("%s: budget %d, best possible score %d", f.scene.c_str(), f.budget, f.bestPossible);
    if (!f.introduces.empty()) {
        std::printf(", introduces");
        for (const std::string& kind : f.introduces) std::printf(" %s", kind.c_str());
    }
    std::printf("\n");
    for (const ModelFigures& m : f.models) {
        std::printf("  %-13s win %5.1f %% [%4.1f-%4.1f] of %d", ModelName(m.model), 100 * m.winRate, 100 * m.low,
                    100 * m.high, m.attempts);
        // With no wins there are no throws or scores to summarise, so the line ends after the win
        // rate.
        if (m.wins) {
            std::printf("  throws %.2f  score p10/50/90 %d/%d/%d  silver+ %.0f %%  gold+ %.0f %%  platinum %.0f %%",
                        m.throwsToWin, m.scoreP10, m.scoreP50, m.scoreP90, 100 * m.silver, 100 * m.gold,
                        100 * m.platinum);
        }
        std::printf("\n");
    }
    // Skipped when no perturbed replays were run, which also keeps the division below away from
    // zero.
    if (f.perturbations) {
        std::printf("  replay perturbed (1 deg, 2 %% per throw): %d of %d win (%.0f %%)\n", f.perturbationWins,
                    f.perturbations, 100.0 * f.perturbationWins / f.perturbations);
    }
    std::printf("  plain pulls that score:");
    for (float l : f.scoringPulls) std::printf(" %.0f%%", 100 * l);
    if (f.scoringPulls.empty()) std::printf(" none");
    std::printf(" of the maximum\n");
    std::printf("  opening view at 1280x720: smallest pig %.0f px, pieces %.0f %% of the view's height\n", f.pigPixels,
                100 * f.structureShare);
}

// "Level 3 aiming [#########-----] 612/1000" redrawn in place on a terminal.
class Bar {
public:
    explicit Bar(bool enabled) : enabled_(enabled && isatty(STDERR_FILENO)) {}
    // Redraws at most once per 150 ms, except that a finished count is drawn regardless, so the
    // bar can't stop short of its end. The lock covers both last_ and the write, so calls from
    // several threads don't mix their lines. For 612 of 1000, 30 * 612 / 1000 gives 18 filled
    // cells and 12 empty ones.
    void Show(const std::string& what, int done, int of) {
        if (!enabled_) return;
        std::lock_guard lock(mutex_);
        auto now = std::chrono::steady_clock::now();
        if (done < of && now - last_ < std::chrono::milliseconds(150)) return;
        last_ = now;
        constexpr int kWidth = 30;
        int filled = of ? kWidth * done / of : 0;
        std::fprintf(stderr, "\r%s [%s%s] %d/%d\033[K", what.c_str(), std::string(static_cast<size_t>(filled), '#').c_str(),
                     std::string(static_cast<size_t>(kWidth - filled), '-').c_str(), done, of);
        std::fflush(stderr);
    }
    void Clear() {
        if (enabled_) std::fprintf(stderr, "\r\033[K");
    }

private:
    bool enabled_;
    std::mutex mutex_;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace

int RunPlaytest(const std::string& assets, const std::vector<std::string>& args) {
    PlaytestOptions options;
    // hardware_concurrency may return 0 when the count is unknown, so at least one thread is used.
    options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    bool all = false, record = false, progress = true;
    std::vector<std::string> scenes;
    auto usage = [] {
        std::fprintf(stderr, "usage: veggie-tool playtest SCENE|--all [--attempts N] [--model casual|aiming|aiming-notap|all]\n"
                             "                            [--threads N] [--seed S] [--record] [--no-progress]\n");
        return 64;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        long v = 0;
        // An option that lacks its value, or whose number is out of range, matches no branch that
        // needs one and ends up at "bad option".
        bool hasValue = i + 1 < args.size();
        if (a == "--all") all = true;
        else if (a == "--record") record = true;
        else if (a == "--no-progress") progress = false;
        else if (a == "--attempts" && hasValue && ParseCount(args[i + 1], 1, 1000000, v)) options.attempts = static_cast<int>(v), ++i;
        else if (a == "--threads" && hasValue && ParseCount(args[i + 1], 1, 256, v)) options.threads = static_cast<int>(v), ++i;
        else if (a == "--seed" && hasValue && ParseCount(args[i + 1], 0, std::numeric_limits<uint32_t>::max(), v))
            options.seed = static_cast<uint32_t>(v), ++i;
        else if (a == "--model" && hasValue) {
            const std::string& name = args[++i];
            // "all" replaces the models listed so far, while a single name is appended, so --model
            // can be repeated.
            if (name == "all") {
                options.models = {PlayerModel::Casual, PlayerModel::Aiming, PlayerModel::AimingNoTap};
            } else if (auto m = ParseModel(name)) {
                options.models.push_back(*m);
            } else {
                std::fprintf(stderr, "unknown model \"%s\" (casual, aiming, aiming-notap or all)\n", name.c_str());
                return 64;
            }
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "bad option %s\n", a.c_str());
            return usage();
        } else scenes.push_back(a);
    }
    World lister({assets, 0});
    std::string error;
    if (!lister.scenes().LoadBuildList(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // A reference into lister, which therefore has to live until the last use of names.
    const std::vector<std::string>& names = lister.scenes().sceneNames();
    if (all) {
        if (!scenes.empty()) return usage();
        for (size_t i = kFirstLevelIndex; i < names.size(); ++i) scenes.push_back(names[i]);
    }
    // Also reached by --all when the build list holds no scene from kFirstLevelIndex on.
    if (scenes.empty()) return usage();
    // Every name is checked before anything is played, so a misspelt last scene doesn't cost the
    // play time of the others.
    for (const std::string& s : scenes) {
        if (std::find(names.begin(), names.end(), s) == names.end()) {
            std::fprintf(stderr, "\"%s\" is not a scene of the build list\n", s.c_str());
            return 64;
        }
    }
    Bar bar(progress);
    options.progress = [&](const std::string& what, int done, int of) { bar.Show(what, done, of); };
    auto start = std::chrono::steady_clock::now();
    std::vector<double> curve;
    // What a level's record accepts is not the tool's to change: read once.
    const nlohmann::json records = LoadRecords(assets);
    for (const std::string& scene : scenes) {
        LevelFigures figures = PlaytestLevel(assets, scene, options);
        // The bar leaves the cursor on its own line; wiping it lets the figures start on an empty
        // one.
        bar.Clear();
        Print(figures);
        // Level numbers count from 1 at kFirstLevelIndex: the scene at build index 5 is 5 - 3 + 1
        // = level 3.
        const int number = static_cast<int>(std::find(names.begin(), names.end(), scene) - names.begin()) - kFirstLevelIndex + 1;
        const std::vector<std::string> accepted =
            records.contains(scene) ? AcceptedFaults(records[scene]) : std::vector<std::string>{};
        for (const std::string& fault : BandFaults(number, figures, false)) {
            std::printf("  out of band%s: %s\n", IsAccepted(fault, accepted) ? " (accepted)" : "", fault.c_str());
        }
        if (const ModelFigures* aiming = figures.Of(PlayerModel::Aiming)) curve.push_back(aiming->winRate);
        std::fflush(stdout);
        // Saved level by level, so a failure here ends the run but keeps what earlier levels
        // recorded.
        if (record && !RecordPlaytest(assets, scene, FiguresToJson(figures, options.attempts, options.seed), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    // The curve needs a win rate for each level in build order. If the aiming model wasn't among
    // those played, curve is shorter than scenes and the check is skipped.
    if (all && curve.size() == scenes.size()) {
        for (const std::string& fault : CurveFaults(curve)) std::printf("curve: %s\n", fault.c_str());
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu level(s) in %.1f s\n", scenes.size(), seconds);
    return 0;
}

}  // namespace vs
