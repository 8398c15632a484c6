#include "tools/solve/Solver.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <tuple>
#include <vector>

namespace vs {

bool BetterOutcome(const ReplayOutcome& a, const ReplayOutcome& b) {
    bool aWon = a.state == GameState::Won, bWon = b.state == GameState::Won;
    if (aWon != bWon) return aWon;
    // The unused vegetables' bonus of 1000 each is in a won score, so the higher score is also the medal.
    if (aWon) return a.score != b.score ? a.score > b.score : a.frames < b.frames;
    // A boss takes several hits: without the health tie-break the search cannot see a throw that wounds him.
    if (a.pigsLeft != b.pigsLeft) return a.pigsLeft < b.pigsLeft;
    if (a.bossHealthLeft != b.bossHealthLeft) return a.bossHealthLeft < b.bossHealthLeft;
    return a.score > b.score;
}

namespace {

struct Node {
    Replay replay;
    ReplayOutcome outcome;
};

// Draws "throw 2/8 [#######-------] 412/885 runs, 1530 in all, 12.3 s" on stderr, redrawn in place at
// most five times a second. Drawn from the searching thread itself: the search forks, and a drawing
// thread could hold stderr's lock at that moment.
class ProgressBar {
public:
    explicit ProgressBar(bool enabled) : enabled_(enabled && isatty(STDERR_FILENO)) {}
    ~ProgressBar() { Stop(); }

    void Begin(int round, int rounds, size_t planned, size_t before) {
        if (!enabled_) return;
        if (!started_) start_ = std::chrono::steady_clock::now();
        started_ = true;
        round_ = round, rounds_ = rounds, planned_ = planned, before_ = before;
        done_ = 0;
        Draw();
    }
    void Tick() {
        if (!enabled_) return;
        ++done_;
        if (std::chrono::steady_clock::now() - drawn_ >= std::chrono::milliseconds(200)) Draw();
    }
    void Stop() {
        if (!started_) return;
        started_ = false;
        std::fprintf(stderr, "\r\033[K");
        std::fflush(stderr);
    }

private:
    void Draw() {
        constexpr int kWidth = 30;
        drawn_ = std::chrono::steady_clock::now();
        size_t done = std::min(done_, planned_);
        int filled = planned_ ? static_cast<int>(kWidth * done / planned_) : 0;
        double seconds = std::chrono::duration<double>(drawn_ - start_).count();
        std::fprintf(stderr, "\rthrow %d/%d [%s%s] %zu/%zu runs, %zu in all, %.1f s\033[K", round_, rounds_,
                     std::string(static_cast<size_t>(filled), '#').c_str(),
                     std::string(static_cast<size_t>(kWidth - filled), '-').c_str(), done, planned_, before_ + done,
                     seconds);
        std::fflush(stderr);
    }

    bool enabled_;
    bool started_ = false;
    int round_ = 0, rounds_ = 0;
    size_t planned_ = 0, before_ = 0, done_ = 0;
    std::chrono::steady_clock::time_point start_, drawn_;
};

// The pulls of the search grid for a throw: angles from 8 to 78 degrees above the backward horizontal,
// five lengths.
std::vector<ReplayStep> PullGrid() {
    std::vector<ReplayStep> steps;
    for (int a = 0; a <= 28; ++a) {
        float angle = (8.f + 2.5f * static_cast<float>(a)) * 3.14159265f / 180.f;
        for (float d : {1.0f, 1.15f, 1.3f, 1.4f, 1.5f}) steps.push_back(ReplayStep{-std::cos(angle) * d, -std::sin(angle) * d});
    }
    return steps;
}

constexpr size_t kPullsTapped = 10;  // the most promising plain pulls of a sequence, tried again with taps
constexpr int kTapTimes = 15;        // taps from 0.1 s to 1.5 s after the release

class Search {
public:
    Search(const std::string& assets, const SolveOptions& options) : assets_(assets), options_(options),
                                                                       bar_(options.progress) {}

    std::optional<Solution> Run(const std::string& scene) {
        const std::vector<ReplayStep> grid = PullGrid();
        const size_t perNode = grid.size() + kPullsTapped * kTapTimes;
        std::vector<Node> beam{{Replay{scene, 0, {}}, {GameState::Playing, 0, 0}}};
        for (int round = 1; round <= options_.maxThrows && !beam.empty(); ++round) {
            // The whole round or none of it: a half-expanded beam would favour its first sequences.
            if (runs_ + beam.size() * perNode > options_.maxRuns) break;
            bar_.Begin(round, options_.maxThrows, beam.size() * perNode, runs_);
            std::vector<Node> children = Expand(beam, grid);
            std::optional<Node> won;
            for (const Node& child : children) {
                if (child.outcome.state == GameState::Won && (!won || BetterOutcome(child.outcome, won->outcome))) won = child;
            }
            // A further throw gives up an unused vegetable's 1000 of bonus: the first round with a win ends it.
            if (won) {
                bar_.Stop();
                return Solution{won->replay, won->outcome, runs_};
            }
            beam = Select(std::move(children));
        }
        bar_.Stop();
        return std::nullopt;
    }

    size_t runs() const { return runs_; }

private:
    std::vector<ReplayOutcome> Play(PrefixRun& prefix, const std::vector<std::vector<ReplayStep>>& throws) {
        runs_ += throws.size();
        return prefix.PlayEach(throws, options_.threads, [this] { bar_.Tick(); });
    }

    // Every sequence of the beam with each pull of the grid as its next throw, then with a tap at a range
    // of moments on its most promising pulls. A vegetable without an ability gains nothing from a tap.
    // Each sequence's throws so far are played once; the children are listed all plain ones first.
    std::vector<Node> Expand(const std::vector<Node>& beam, const std::vector<ReplayStep>& grid) {
        std::vector<Node> plainChildren, tappedChildren;
        std::vector<std::vector<ReplayStep>> plain;
        for (const ReplayStep& step : grid) plain.push_back({step});
        for (const Node& node : beam) {
            PrefixRun prefix(assets_, node.replay);
            std::vector<ReplayOutcome> plainOutcomes = Play(prefix, plain);
            std::vector<size_t> order(grid.size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::stable_sort(order.begin(), order.end(),
                             [&](size_t a, size_t b) { return BetterOutcome(plainOutcomes[a], plainOutcomes[b]); });
            order.resize(std::min(order.size(), kPullsTapped));
            std::vector<std::vector<ReplayStep>> tapped;
            for (size_t i : order) {
                for (int k = 1; k <= kTapTimes; ++k) tapped.push_back({ReplayStep{grid[i].pull, 0.1f * static_cast<float>(k)}});
            }
            std::vector<ReplayOutcome> tappedOutcomes = Play(prefix, tapped);
            for (size_t i = 0; i < plain.size(); ++i) plainChildren.push_back({WithThrow(node.replay, plain[i][0]), plainOutcomes[i]});
            for (size_t i = 0; i < tapped.size(); ++i)
                tappedChildren.push_back({WithThrow(node.replay, tapped[i][0]), tappedOutcomes[i]});
        }
        for (Node& child : tappedChildren) plainChildren.push_back(std::move(child));
        return plainChildren;
    }

    static Replay WithThrow(Replay replay, const ReplayStep& step) {
        replay.pulls.push_back(step);
        return replay;
    }

    // The best sequences that can still throw, one per distinct outcome: many pulls that end the same way
    // would fill the beam with one idea.
    std::vector<Node> Select(std::vector<Node> children) const {
        std::stable_sort(children.begin(), children.end(),
                         [](const Node& a, const Node& b) { return BetterOutcome(a.outcome, b.outcome); });
        std::vector<Node> beam;
        std::set<std::tuple<int, int, long>> seen;
        for (Node& child : children) {
            if (static_cast<int>(beam.size()) >= options_.beam) break;
            if (child.outcome.state == GameState::Lost) continue;
            auto key = std::make_tuple(child.outcome.pigsLeft, child.outcome.score,
                                       std::lround(child.outcome.bossHealthLeft));
            if (!seen.insert(key).second) continue;
            beam.push_back(std::move(child));
        }
        return beam;
    }

    const std::string& assets_;
    const SolveOptions& options_;
    ProgressBar bar_;
    size_t runs_ = 0;
};

}  // namespace

std::optional<Solution> SolveLevel(const std::string& assets, const std::string& scene, const SolveOptions& options) {
    Search search(assets, options);
    return search.Run(scene);
}

}  // namespace vs
