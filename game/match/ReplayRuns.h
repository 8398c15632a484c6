#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "game/match/GameTypes.h"
#include "game/match/ReplayDriver.h"

namespace vs {

// How a replay ended.
struct ReplayOutcome {
    GameState state = GameState::Lost;
    int pigsLeft = 0;
    int frames = 0;
    float bossHealthLeft = 0.f;
    int score = 0;  // the score keeper's at the end, the bird bonus included once won
    std::string writeError;  // why the asked-for timeline could not be written; empty when it was (or none)
};

class World;

// A headless World of its own with the level `level` names loaded (its scene, or its scene text), on the
// calling thread, from no saved progress: the thread's save store becomes an empty one in memory. Null,
// with the loader's message in `error`, when it does not load.
std::unique_ptr<World> OpenHeadlessLevel(const std::string& assets, const Replay& level, std::string* error = nullptr);

// Plays `replay` headless in a World of its own, on the calling thread; the game types must be registered.
// A scene that cannot load counts as lost with 99 pigs left (its error goes to stderr). With `timeline`,
// also writes the pointer input as an --input timeline.
ReplayOutcome PlayReplay(const std::string& assets, const Replay& replay, const std::string& timeline = {});
// The same, with the pointer input kept as --input timeline text in `timelineText`, in world units.
ReplayOutcome PlayReplayRecorded(const std::string& assets, const Replay& replay, std::string& timelineText);

// Plays every replay, each in a World of its own, on up to `threads` threads (the caller's included);
// outcome i belongs to replay i. The runs share nothing, so the outcomes do not depend on the thread count.
// `finished`, when given, is called after each run, from whichever thread ran it.
std::vector<ReplayOutcome> PlayReplays(const std::string& assets, const std::vector<Replay>& replays, int threads,
                                       const std::function<void()>& finished = {});

// Whether this platform can play runs in forked copies of the process.
bool CanForkRuns();

// Plays run i (of `count`) in a forked copy of this process, up to `processes` copies at a time: `play`
// writes its answer of `size` bytes there, and `answered` gets it here, on the calling thread. Forks from the
// calling thread, with PrefixRun's cautions. Returns, in order, the runs that got no answer (no copy could be
// made, or it died first), for the caller to play some other way: all of them where fork() is missing.
std::vector<size_t> ForkEachRaw(size_t count, int processes, size_t size,
                                const std::function<void(size_t, void*)>& play,
                                const std::function<void(size_t, const void*)>& answered);

// The same for an answer that is plain bytes (no pointers: they mean nothing in another process).
template <class Answer>
std::vector<size_t> ForkEach(size_t count, int processes, const std::function<Answer(size_t)>& play,
                             const std::function<void(size_t, const Answer&)>& answered) {
    static_assert(std::is_trivially_copyable_v<Answer>);
    return ForkEachRaw(
        count, processes, sizeof(Answer),
        [&](size_t i, void* out) {
            const Answer a = play(i);
            std::memcpy(out, &a, sizeof a);
        },
        [&](size_t i, const void* in) {
            Answer a;
            std::memcpy(&a, in, sizeof a);
            answered(i, a);
        });
}

struct LevelPlay;

// A level played up to a shared beginning once, then on from there any number of ways: the solver's
// candidates all start with the same throws. Each continuation runs in a forked copy of this process, so
// it goes on from the very state the beginning left, and outcome i is bit for bit what PlayReplay gives
// for the beginning's throws followed by continuation i, whatever the number of processes.
// Forks from the calling thread: no other thread of the process may hold a lock the children need then
// (the game's worlds are single-threaded between frames; their ad workers are restarted in the child).
// While it lives, its world is the thread's: make no other World on this thread. Where fork() is missing
// or fails, or a child dies, the continuation is played from the start in this process instead.
class PrefixRun final {
  public:
    PrefixRun(const std::string& assets, const Replay& prefix);
    ~PrefixRun();
    PrefixRun(const PrefixRun&) = delete;
    PrefixRun& operator=(const PrefixRun&) = delete;

    // Outcome i belongs to continuation i; up to `processes` children at a time. `finished`, when given,
    // is called on this thread after each one.
    std::vector<ReplayOutcome> PlayEach(const std::vector<std::vector<ReplayStep>>& continuations, int processes,
                                        const std::function<void()>& finished = {});

  private:
    ReplayOutcome PlayHere(const std::vector<ReplayStep>& continuation) const;

    std::string assets_;
    Replay prefix_;
    std::unique_ptr<LevelPlay> level_;  // null when the scene did not load or the prefix was given up
    bool open_ = false;             // more throws may follow the prefix's
    bool dropped_ = false;          // the prefix was given up: every continuation plays from the start
    bool waited_ = false;           // the prefix's last throw has played out and the next projectile waits
};

}  // namespace vs
