#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "game/match/ReplayDriver.h"
#include "game/match/ReplayRuns.h"
#include "game/match/StandStill.h"

namespace vs {

// What a play-test says of a level, from the aiming and the casual players' win rates.
enum class Difficulty { Easy, Fair, Hard, VeryHard };

const char* DifficultyWord(Difficulty difficulty);  // "easy", "fair", "hard", "very hard"
// The one place the thresholds live.
Difficulty RateDifficulty(double aimingWinRate, double casualWinRate);

struct ProveRating {
    int attempts = 0;  // per player model
    int casualWins = 0, aimingWins = 0;
    double casualWinRate = 0, aimingWinRate = 0;
    Difficulty difficulty = Difficulty::VeryHard;
};

// The hash a proof belongs to: MyLevels::SceneHash, which the finished flag is checked against.
uint64_t SceneTextHash(const std::string& sceneText);

// Done: the proof ran to its end, whatever it found (a level that moves by itself is not solved; a level
// not won is not rated). Failed: it could not run (the text is no scene, no worker, refused); `error` says
// why.
enum class ProveStage { Waiting, StandStill, Solve, Rate, Done, Cancelled, Failed };

const char* ProveStageName(ProveStage stage);  // "waiting", "stand-still", "solve", "rate", "done", ...

struct ProveResult {
    uint64_t sceneHash = 0;  // SceneTextHash of the text this result is about
    bool loaded = false;     // the text loaded as a scene; otherwise `error` says why
    std::string error;
    StandStillResult standStill;  // faults.front(): the piece that moved first, and how, when it does not stand still
    bool won = false;             // the solver found a winning sequence
    // The winning throws in the format of assets/replays; `replay.scene` is the level's name and
    // `replay.sceneText` the text itself, so PlayReplay plays it back.
    Replay replay;
    ReplayOutcome outcome;  // of the winning sequence
    // The winning run's pointer input as an --input timeline in world units (ScriptedInput::ParseText reads
    // it), for showing the throws in the game's own world on the level loaded from the same text, at any
    // window size; frames of 1/60 s.
    std::string timeline;
    size_t solverRuns = 0;
    bool rated = false;
    ProveRating rating;

    // Only a level that stands still and was won counts as proven.
    bool proven() const { return loaded && standStill.standsStill && won; }
};

struct ProveOptions {
    std::string assets;              // the assets folder (empty: the current world's, else the source tree's)
    std::string name = "My level";   // the scene's name while it is played, and the replay's
    size_t maxRuns = 6000;           // the solver's cap, in runs (so the result does not depend on the machine)
    int maxThrows = 8;
    int attempts = 8;                // per play-test model; small, and the same every run
    uint32_t seed = 1;               // the play-test's dice (mixed with the scene hash)
    bool rate = true;                // play-test after the proof (only a won level is rated)
    // Thread: a worker thread with a World of its own (the desktop game). InFrame: Update() does up to
    // `sliceSeconds` of work per call on the calling thread; safe only where no other World lives on that
    // thread (tools, tests), since a World takes the thread's statics (save store, singletons, the current
    // world). Auto: Thread where there are threads.
    enum class Mode { Auto, Thread, InFrame } mode = Mode::Auto;
    double sliceSeconds = 0.004;
};

struct ProveWork;

// Proves a level given as scene text without holding up the frame: the stand-still check, then the
// solver, then a short play-test. Made and used on the main thread; Update() once a frame.
class ProveJob final {
public:
    ProveJob(std::string sceneText, ProveOptions options = {});
    ~ProveJob();  // cancels and waits for the worker
    ProveJob(const ProveJob&) = delete;
    ProveJob& operator=(const ProveJob&) = delete;

    void Start();
    // Thread mode: notices the end of the work. InFrame: runs one slice.
    void Update();
    void Cancel();

    float progress() const;  // 0..1
    ProveStage stage() const;
    const char* stageName() const { return ProveStageName(stage()); }
    bool finished() const;  // done, cancelled or failed
    // Complete once finished(); before that, an empty result with the scene hash.
    const ProveResult& result() const;

    // Whether a job can run here beside the game's own world: on a worker thread, where there are threads.
    // The browser build has none, and in slices a job would take the game's thread's statics (its save
    // store among them), so there Start() fails the job at once with the reason.
    static bool RunsBesideTheGame();

    // Runs a whole job on the calling thread (tools and tests; the same rules as InFrame).
    static ProveResult Run(const std::string& sceneText, const ProveOptions& options = {});

private:
    std::unique_ptr<ProveWork> work_;
    bool started_ = false;
    bool threaded_ = false;
};

}  // namespace vs
