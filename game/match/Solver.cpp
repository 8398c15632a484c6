#include "game/match/Solver.h"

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

// The pulls of the search grid for a throw: angles from 8 to 78 degrees above the backward horizontal in
// steps of 2.5, five lengths; taps from 0.1 to 1.5 s after the release in tenths.
constexpr int kAngles = 29;
constexpr float kLengths[] = {1.0f, 1.15f, 1.3f, 1.4f, 1.5f};
constexpr int kLengthCount = 5;
constexpr int kTapTenths = 15;

ReplayStep PullAt(int angleIndex, int lengthIndex) {
    float angle = (8.f + 2.5f * static_cast<float>(angleIndex)) * 3.14159265f / 180.f;
    float d = kLengths[lengthIndex];
    return ReplayStep{-std::cos(angle) * d, -std::sin(angle) * d};
}

// How much of the grid a round tries, coarse to fine: every `angleStride`-th angle at the `lengths`, then
// the neighbouring places of the grid (one angle and one length either way) around the best
// `fineSeeds` distinct outcomes; then taps every `tapStride` tenths on the `pullsTapped` best pulls, then
// the tenths either side of the best `tapsRefined` distinct tapped outcomes.
struct Plan {
    int mostThrows;  // 0: as many as the options allow
    int angleStride;
    std::vector<int> lengths;
    size_t fineSeeds;
    size_t pullsTapped;
    int tapStride;
    size_t tapsRefined;

    // The most runs one sequence can take in a round: a round's budget is checked against it.
    size_t MostRuns() const {
        size_t coarse = static_cast<size_t>((kAngles + angleStride - 1) / angleStride) * lengths.size();
        size_t taps = static_cast<size_t>((kTapTenths + tapStride - 1) / tapStride);
        return coarse + fineSeeds * 8 + pullsTapped * taps + tapsRefined * 2;
    }
};

// The quick search tries about a third of what the thorough one does. The thorough one is every place of
// the grid and every tap on the ten best pulls: where the quick one finds no win, it goes over it all.
// The quick one stops at five throws: a level it has not won by then is one it has lost its way in, and
// deeper rounds only cost time before the thorough search.
const Plan kQuick{5, 2, {0, 2, 4}, 4, 6, 3, 3};
const Plan kThorough{0, 1, {0, 1, 2, 3, 4}, 0, 10, 1, 0};

using OutcomeKey = std::tuple<int, int, long>;
OutcomeKey KeyOf(const ReplayOutcome& o) { return {o.pigsLeft, o.score, std::lround(o.bossHealthLeft)}; }

// Indexes of `outcomes` from best to worst (ties in order), at most `count`, one per distinct outcome when
// `distinct`.
std::vector<size_t> Best(const std::vector<ReplayOutcome>& outcomes, size_t count, bool distinct) {
    std::vector<size_t> order(outcomes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return BetterOutcome(outcomes[a], outcomes[b]); });
    std::vector<size_t> best;
    std::set<OutcomeKey> seen;
    for (size_t i : order) {
        if (best.size() >= count) break;
        if (distinct && !seen.insert(KeyOf(outcomes[i])).second) continue;
        best.push_back(i);
    }
    return best;
}

class Search {
public:
    Search(const std::string& assets, const SolveOptions& options) : assets_(assets), options_(options),
                                                                       bar_(options.progress) {}

    std::optional<Solution> Run(const Replay& level) {
        std::optional<Solution> found = Run(level, kQuick);
        return found || stopped_ ? found : Run(level, kThorough);
    }

    size_t runs() const { return runs_; }

private:
    std::optional<Solution> Run(const Replay& level, const Plan& plan) {
        Replay start = level;
        start.pulls.clear();
        std::vector<Node> beam{{start, {GameState::Playing, 0, 0}}};
        const int throws = plan.mostThrows > 0 ? std::min(plan.mostThrows, options_.maxThrows) : options_.maxThrows;
        for (int round = 1; round <= throws && !beam.empty(); ++round) {
            // The whole round or none of it: a half-expanded beam would favour its first sequences.
            if (runs_ + beam.size() * plan.MostRuns() > options_.maxRuns) break;
            bar_.Begin(round, options_.maxThrows, beam.size() * plan.MostRuns(), runs_);
            std::vector<Node> children = Expand(beam, plan);
            if (stopped_) break;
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

    // The candidates of one sequence, each its next throw, played after the sequence's throws so far.
    struct Tried {
        std::vector<ReplayStep> throws;
        std::vector<ReplayOutcome> outcomes;

        void Play(Search& search, PrefixRun* prefix, const Replay& sequence, const std::vector<ReplayStep>& more) {
            if (!prefix) return PlayEach(search, sequence, more);
            std::vector<std::vector<ReplayStep>> continuations;
            for (const ReplayStep& step : more) continuations.push_back({step});
            search.runs_ += more.size();
            std::vector<ReplayOutcome> got =
                prefix->PlayEach(continuations, search.options_.threads, [&search] { search.bar_.Tick(); });
            throws.insert(throws.end(), more.begin(), more.end());
            outcomes.insert(outcomes.end(), got.begin(), got.end());
        }

        // Through the options' own player, one whole run at a time, until it says stop.
        void PlayEach(Search& search, const Replay& sequence, const std::vector<ReplayStep>& more) {
            for (const ReplayStep& step : more) {
                if (search.stopped_) return;
                std::optional<ReplayOutcome> got = search.options_.play(WithThrow(sequence, step));
                if (!got) {
                    search.stopped_ = true;
                    return;
                }
                ++search.runs_;
                search.bar_.Tick();
                throws.push_back(step);
                outcomes.push_back(*got);
            }
        }
    };

    // Every sequence of the beam with pulls of the grid as its next throw, coarse then fine, then with a
    // tap at a range of moments on its most promising pulls. A vegetable without an ability gains nothing
    // from a tap. Each sequence's throws so far are played once; all plain children are listed first.
    std::vector<Node> Expand(const std::vector<Node>& beam, const Plan& plan) {
        std::vector<Node> plainChildren, tappedChildren;
        for (const Node& node : beam) {
            if (stopped_) break;
            std::optional<PrefixRun> forked;
            if (!options_.play) forked.emplace(assets_, node.replay);
            PrefixRun* prefix = forked ? &*forked : nullptr;
            Tried plain;
            std::vector<std::pair<int, int>> at;  // grid place of each plain pull
            std::vector<ReplayStep> coarse;
            for (int a = 0; a < kAngles; a += plan.angleStride) {
                for (int l : plan.lengths) {
                    coarse.push_back(PullAt(a, l));
                    at.emplace_back(a, l);
                }
            }
            plain.Play(*this, prefix, node.replay, coarse);
            std::set<std::pair<int, int>> done(at.begin(), at.end());
            std::vector<ReplayStep> fine;
            for (size_t i : Best(plain.outcomes, plan.fineSeeds, true)) {
                for (int a = at[i].first - 1; a <= at[i].first + 1; ++a) {
                    for (int l = at[i].second - 1; l <= at[i].second + 1; ++l) {
                        if (a < 0 || a >= kAngles || l < 0 || l >= kLengthCount || !done.insert({a, l}).second) continue;
                        fine.push_back(PullAt(a, l));
                        at.emplace_back(a, l);
                    }
                }
            }
            plain.Play(*this, prefix, node.replay, fine);

            Tried tapped;
            std::vector<std::pair<size_t, int>> tapOf;  // plain pull and tenths of each tapped throw
            std::vector<ReplayStep> taps;
            for (size_t i : Best(plain.outcomes, plan.pullsTapped, false)) {
                for (int k = (plan.tapStride + 1) / 2; k <= kTapTenths; k += plan.tapStride) {
                    taps.push_back(ReplayStep{plain.throws[i].pull, 0.1f * static_cast<float>(k)});
                    tapOf.emplace_back(i, k);
                }
            }
            tapped.Play(*this, prefix, node.replay, taps);
            std::set<std::pair<size_t, int>> tapDone(tapOf.begin(), tapOf.end());
            std::vector<ReplayStep> tapsFine;
            for (size_t t : Best(tapped.outcomes, plan.tapsRefined, true)) {
                for (int k : {tapOf[t].second - 1, tapOf[t].second + 1}) {
                    if (k < 1 || k > kTapTenths || !tapDone.insert({tapOf[t].first, k}).second) continue;
                    tapsFine.push_back(ReplayStep{plain.throws[tapOf[t].first].pull, 0.1f * static_cast<float>(k)});
                }
            }
            tapped.Play(*this, prefix, node.replay, tapsFine);

            for (size_t i = 0; i < plain.throws.size(); ++i)
                plainChildren.push_back({WithThrow(node.replay, plain.throws[i]), plain.outcomes[i]});
            for (size_t i = 0; i < tapped.throws.size(); ++i)
                tappedChildren.push_back({WithThrow(node.replay, tapped.throws[i]), tapped.outcomes[i]});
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
        std::set<OutcomeKey> seen;
        for (Node& child : children) {
            if (static_cast<int>(beam.size()) >= options_.beam) break;
            if (child.outcome.state == GameState::Lost) continue;
            if (!seen.insert(KeyOf(child.outcome)).second) continue;
            beam.push_back(std::move(child));
        }
        return beam;
    }

    const std::string& assets_;
    const SolveOptions& options_;
    ProgressBar bar_;
    size_t runs_ = 0;
    bool stopped_ = false;  // the options' player said stop
};

}  // namespace

std::optional<Solution> SolveLevel(const std::string& assets, const std::string& scene, const SolveOptions& options) {
    return SolveLevel(assets, Replay{scene, 0, {}}, options);
}

std::optional<Solution> SolveLevel(const std::string& assets, const Replay& level, const SolveOptions& options) {
    Search search(assets, options);
    return search.Run(level);
}

}  // namespace vs
