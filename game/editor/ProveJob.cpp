#include "game/editor/ProveJob.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <system_error>
#include <thread>
#include <tuple>

#include "engine/core/World.h"
#include "game/editor/MyLevels.h"
#include "game/match/Playtest.h"
#include "game/match/Solver.h"

#if defined(__EMSCRIPTEN__)
#define VS_PROVE_THREADS 0
#else
#define VS_PROVE_THREADS 1
#endif

namespace vs {

namespace {

using Clock = std::chrono::steady_clock;

// How much of the bar each stage fills: the stand-still watch is quick, the solver is most of the wait.
constexpr float kStandStillEnd = 0.1f, kSolveEnd = 0.8f;
// The solver's bar fills as runs/(runs + kSolveHalf): it cannot know how many runs a level needs.
constexpr float kSolveHalf = 400.f;

// A throw sequence as a map key, bit for bit.
using PullKey = std::vector<std::tuple<float, float, bool, float>>;

PullKey KeyOf(const std::vector<ReplayStep>& pulls) {
    PullKey key;
    key.reserve(pulls.size());
    for (const ReplayStep& s : pulls) key.emplace_back(s.pull.x, s.pull.y, s.tap.has_value(), s.tap.value_or(0.f));
    return key;
}

uint64_t Mix(uint64_t a, uint64_t b) {
    // splitmix64's finaliser over the pair: attempt seeds that differ in one input differ everywhere.
    uint64_t z = a * 0x100000001B3ull ^ (b + 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

const char* DifficultyWord(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy: return "easy";
        case Difficulty::Fair: return "fair";
        case Difficulty::Hard: return "hard";
        case Difficulty::VeryHard: return "very hard";
    }
    return "?";
}

// Against the shipped levels' bands: easy is as the first levels are (most aiming players and a third of
// the casual ones win), hard down to the floor of the later ones (a quarter of the aiming players), very
// hard below anything the game ships.
Difficulty RateDifficulty(double aiming, double casual) {
    if (aiming >= 0.75 && casual >= 0.3) return Difficulty::Easy;
    if (aiming >= 0.5) return Difficulty::Fair;
    if (aiming >= 0.25 || casual >= 0.1) return Difficulty::Hard;
    return Difficulty::VeryHard;
}

uint64_t SceneTextHash(const std::string& text) { return MyLevels::SceneHash(text); }

const char* ProveStageName(ProveStage stage) {
    switch (stage) {
        case ProveStage::Waiting: return "waiting";
        case ProveStage::StandStill: return "stand-still";
        case ProveStage::Solve: return "solve";
        case ProveStage::Rate: return "rate";
        case ProveStage::Done: return "done";
        case ProveStage::Cancelled: return "cancelled";
        case ProveStage::Failed: return "failed";
    }
    return "?";
}

// The work of one job, stage by stage, resumable: Advance does what it can before a deadline and comes back.
// In thread mode only the worker touches it, apart from the atomics; the result is the main thread's once
// `finished` is set.
struct ProveWork {
    ProveOptions options;
    Replay level;  // the scene's name and text, no pulls
    ProveResult result;
    ProveResult pending;  // what result() shows until the end: the scene hash only

    std::atomic<bool> cancel{false};
    std::atomic<int> stage{static_cast<int>(ProveStage::Waiting)};
    std::atomic<float> progress{0.f};
    std::atomic<bool> finished{false};
    std::thread worker;

    std::unique_ptr<World> world;
    std::unique_ptr<StandStillWatch> watch;
    // Every solver run played so far: the search is started again in each slice and goes over its earlier
    // runs at once, so that it can stop anywhere without being restructured.
    std::map<PullKey, ReplayOutcome> played;
    int attempt = 0;
    std::vector<AttemptResult> attempts;

    ProveWork(std::string sceneText, ProveOptions o) : options(std::move(o)) {
        if (options.assets.empty()) options.assets = World::Current() ? World::Current()->assetRoot() : VS_SOURCE_ASSETS;
        result.sceneHash = pending.sceneHash = SceneTextHash(sceneText);
        level.scene = options.name;
        level.sceneText = std::make_shared<const std::string>(std::move(sceneText));
    }

    ProveStage Stage() const { return static_cast<ProveStage>(stage.load()); }
    void Enter(ProveStage s) { stage.store(static_cast<int>(s)); }
    void Progress(float p) { progress.store(std::max(progress.load(), std::min(p, 1.f))); }

    void Finish(ProveStage how) {
        watch.reset();
        world.reset();
        played.clear();
        if (how == ProveStage::Done) Progress(1.f);
        Enter(how);
        finished.store(true);
    }

    // Works until `deadline` (at least one step); true once finished.
    bool Advance(Clock::time_point deadline) {
        if (finished.load()) return true;
        if (cancel.load()) {
            Finish(ProveStage::Cancelled);
            return true;
        }
        switch (Stage()) {
            case ProveStage::Waiting: Enter(ProveStage::StandStill); [[fallthrough]];
            case ProveStage::StandStill: return StandStill(deadline);
            case ProveStage::Solve: return Solve(deadline);
            case ProveStage::Rate: return Rate(deadline);
            default: return true;
        }
    }

    bool StandStill(Clock::time_point deadline) {
        if (!world) {
            world = OpenHeadlessLevel(options.assets, level, &result.error);
            if (!world) {
                Finish(ProveStage::Failed);
                return true;
            }
            result.loaded = true;
            world->Frame(1.f / 60.f);  // the level's first frame places every piece
            watch = std::make_unique<StandStillWatch>(*world);
        }
        do {
            if (cancel.load()) return Advance(deadline);
            watch->Step();
        } while (!watch->done() && Clock::now() < deadline);
        Progress(kStandStillEnd * static_cast<float>(watch->frame()) / StandStillWatch::kFrames);
        if (!watch->done()) return false;
        result.standStill = watch->Result();
        watch.reset();
        world.reset();
        // A level that moves by itself is not proven whatever the solver finds: no need to look.
        if (!result.standStill.standsStill) {
            Finish(ProveStage::Done);
            return true;
        }
        Enter(ProveStage::Solve);
        return false;
    }

    bool Solve(Clock::time_point deadline) {
        bool fresh = false;  // one new run per slice at least, however long the search takes to catch up
        bool refused = false;
        SolveOptions solve;
        solve.maxRuns = options.maxRuns;
        solve.maxThrows = options.maxThrows;
        solve.play = [&](const Replay& run) -> std::optional<ReplayOutcome> {
            PullKey key = KeyOf(run.pulls);
            if (auto it = played.find(key); it != played.end()) return it->second;
            if (cancel.load() || (fresh && Clock::now() >= deadline)) {
                refused = true;
                return std::nullopt;
            }
            fresh = true;
            ReplayOutcome outcome = PlayReplay(options.assets, run);
            played.emplace(std::move(key), outcome);
            float runs = static_cast<float>(played.size());
            Progress(kStandStillEnd + (kSolveEnd - kStandStillEnd) * runs / (runs + kSolveHalf));
            return outcome;
        };
        std::optional<Solution> found = SolveLevel(options.assets, level, solve);
        if (cancel.load()) return Advance(deadline);
        if (!found) {
            if (refused) return false;  // the next slice goes on from here
            result.solverRuns = played.size();
            Finish(ProveStage::Done);
            return true;
        }
        result.solverRuns = found->runs;
        result.outcome = found->outcome;
        result.replay = found->replay;
        // Played once more for its input, and to be sure the replay wins as it is given.
        ReplayOutcome again = PlayReplayRecorded(options.assets, result.replay, result.timeline);
        result.won = again.state == GameState::Won && found->outcome.state == GameState::Won;
        played.clear();
        Progress(kSolveEnd);
        if (!result.won || !options.rate) {
            Finish(ProveStage::Done);
            return true;
        }
        Enter(ProveStage::Rate);
        return false;
    }

    bool Rate(Clock::time_point deadline) {
        const int each = std::max(options.attempts, 0);
        const uint64_t dice = Mix(result.sceneHash, options.seed);
        do {
            if (cancel.load()) return Advance(deadline);
            if (attempt >= 2 * each) break;
            PlayerModel model = attempt < each ? PlayerModel::Casual : PlayerModel::Aiming;
            uint64_t seed = Mix(Mix(dice, static_cast<uint64_t>(model) + 1), static_cast<uint64_t>(attempt % each));
            attempts.push_back(PlayAttempt(options.assets, level.scene, level.sceneText, model, seed));
            ++attempt;
            Progress(kSolveEnd + (1.f - kSolveEnd) * static_cast<float>(attempt) / static_cast<float>(2 * each));
        } while (Clock::now() < deadline);
        if (attempt < 2 * each) return false;
        ProveRating& r = result.rating;
        r.attempts = each;
        for (int i = 0; i < 2 * each; ++i) (i < each ? r.casualWins : r.aimingWins) += attempts[static_cast<size_t>(i)].won;
        if (each > 0) {
            r.casualWinRate = static_cast<double>(r.casualWins) / each;
            r.aimingWinRate = static_cast<double>(r.aimingWins) / each;
        }
        r.difficulty = RateDifficulty(r.aimingWinRate, r.casualWinRate);
        result.rated = true;
        Finish(ProveStage::Done);
        return true;
    }
};

bool ProveJob::RunsBesideTheGame() { return VS_PROVE_THREADS != 0; }

ProveJob::ProveJob(std::string sceneText, ProveOptions options)
    : work_(std::make_unique<ProveWork>(std::move(sceneText), std::move(options))) {}

ProveJob::~ProveJob() {
    Cancel();
    if (work_->worker.joinable()) work_->worker.join();
}

void ProveJob::Start() {
    if (started_) return;
    started_ = true;
    ProveOptions::Mode mode = work_->options.mode;
    if (mode == ProveOptions::Mode::Auto) mode = VS_PROVE_THREADS ? ProveOptions::Mode::Thread : ProveOptions::Mode::InFrame;
#if VS_PROVE_THREADS
    if (mode == ProveOptions::Mode::Thread) {
        threaded_ = true;
        ProveWork* work = work_.get();
        // Its own World, save store and statics: every one of them is the thread's.
        try {
            work_->worker = std::thread([work] {
                while (!work->Advance(Clock::time_point::max())) {
                }
            });
        } catch (const std::system_error& e) {
            threaded_ = false;
            work_->result.error = std::string("no worker thread: ") + e.what();
            work_->Finish(ProveStage::Failed);
        }
        return;
    }
#endif
    // A World takes its thread's statics: the save store, the singletons, the current world. Next to the
    // game's own world that would leave the player's progress unsaved, so it is refused.
    if (World::Current()) {
        work_->result.error = "another world runs on this thread";
        work_->Finish(ProveStage::Failed);
    }
}

void ProveJob::Update() {
    if (!started_ || work_->finished.load()) {
        if (threaded_ && work_->finished.load() && work_->worker.joinable()) work_->worker.join();
        return;
    }
    if (threaded_) return;
    const auto slice = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(work_->options.sliceSeconds));
    work_->Advance(Clock::now() + slice);
}

void ProveJob::Cancel() {
    if (work_->finished.load()) return;
    work_->cancel.store(true);
    // Nothing runs it in the background: it ends now.
    if (!threaded_) work_->Finish(ProveStage::Cancelled);
}

float ProveJob::progress() const { return work_->progress.load(); }
ProveStage ProveJob::stage() const { return work_->Stage(); }
bool ProveJob::finished() const { return work_->finished.load(); }

const ProveResult& ProveJob::result() const { return work_->finished.load() ? work_->result : work_->pending; }

ProveResult ProveJob::Run(const std::string& sceneText, const ProveOptions& options) {
    ProveOptions here = options;
    here.mode = ProveOptions::Mode::InFrame;
    ProveJob job(sceneText, here);
    job.Start();
    while (!job.finished()) {
        job.work_->Advance(Clock::time_point::max());
    }
    return job.result();
}

}  // namespace vs
