#include "game/match/ReplayRuns.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>

#if !defined(__EMSCRIPTEN__)
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#define VS_FORKED_RUNS 1
#else
#define VS_FORKED_RUNS 0
#endif

#include "engine/content/DocumentCache.h"
#include "engine/content/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/EngineServices.h"
#include "engine/save/SaveStore.h"
#include "game/match/GameManager.h"
#include "game/progress/ScoreManager.h"

namespace vs {

// A headless world playing a level, with the driver that feeds it.
struct LevelPlay {
    std::unique_ptr<World> world;
    ReplayDriver driver;

    explicit LevelPlay(std::unique_ptr<World> w) : world(std::move(w)), driver(*world) {}

    ReplayOutcome Outcome(GameState state) const {
        ScoreManager* keeper = world->FindObjectOfType<ScoreManager>();
        return {state, driver.pigsLeft(), driver.frames(), driver.bossHealthLeft(), keeper ? keeper->GetScore() : 0};
    }
};

namespace {

const ReplayOutcome kNotLoaded{GameState::Lost, 99, 0};

// A headless world with the replay's level loaded, or null (the error on stderr).
std::unique_ptr<World> OpenLevel(const std::string& assets, const Replay& replay) {
    std::string error;
    std::unique_ptr<World> world = OpenHeadlessLevel(assets, replay, &error);
    if (!world) std::fprintf(stderr, "%s\n", error.c_str());
    return world;
}

}  // namespace

std::unique_ptr<World> OpenHeadlessLevel(const std::string& assets, const Replay& level, std::string* error) {
    SaveStore::Open({});
    AppOptions options;
    options.headless = true;
    options.assets = assets;
    options.cosmetics = false;
    auto world = std::make_unique<World>(WorldOptions{assets, level.seed});
    InstallEngineServices(*world, options);
    world->scenes().LoadBuildList();
    bool loaded = level.sceneText ? world->scenes().LoadSceneFromText(level.scene, *level.sceneText, error)
                                  : world->scenes().LoadSceneNow(level.scene, error);
    if (!loaded) return nullptr;
    return world;
}

ReplayOutcome PlayReplay(const std::string& assets, const Replay& replay, const std::string& timeline) {
    std::unique_ptr<World> world = OpenLevel(assets, replay);
    if (!world) return kNotLoaded;
    LevelPlay level(std::move(world));
    GameState state = level.driver.Play(replay.pulls);
    ReplayOutcome outcome = level.Outcome(state);
    std::string error;
    if (!timeline.empty() && !level.driver.SaveTimeline(timeline, error)) outcome.writeError = error;
    return outcome;
}

ReplayOutcome PlayReplayRecorded(const std::string& assets, const Replay& replay, std::string& timelineText) {
    timelineText.clear();
    std::unique_ptr<World> world = OpenLevel(assets, replay);
    if (!world) return kNotLoaded;
    LevelPlay level(std::move(world));
    ReplayOutcome outcome = level.Outcome(level.driver.Play(replay.pulls));
    timelineText = level.driver.TimelineText(true);
    return outcome;
}

// Each thread takes the next replay not yet taken; every outcome lands in its replay's slot. Every run loads
// the same few files, so each thread parses them once.
std::vector<ReplayOutcome> PlayReplays(const std::string& assets, const std::vector<Replay>& replays, int threads,
                                       const std::function<void()>& finished) {
    // Sized up front, so each thread writes to its own elements and the vector never reallocates
    // under them.
    std::vector<ReplayOutcome> outcomes(replays.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        DocumentCache::Scope parsedOnce;
        for (size_t i = next++; i < replays.size(); i = next++) {
            outcomes[i] = PlayReplay(assets, replays[i]);
            // Calls from different threads can overlap, so the callback has to cope with that.
            if (finished) finished();
        }
    };
    // The caller works too, hence the minus one: 8 threads for 3 replays give 2 helpers. Zero
    // threads or an empty list give none.
    int helpers = std::clamp(threads, 1, static_cast<int>(std::max<size_t>(replays.size(), 1))) - 1;
    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(helpers));
    for (int t = 0; t < helpers; ++t) pool.emplace_back(work);
    work();
    // The helpers use this function's locals by reference, so they must finish before it returns.
    for (std::thread& t : pool) t.join();
    return outcomes;
}

namespace {

// What a forked child sends back: the outcome's plain fields only (a string's bytes mean nothing in
// another process).
struct WireOutcome {
    GameState state;
    int pigsLeft;
    int frames;
    float bossHealthLeft;
    int score;
};

static_assert(std::is_trivially_copyable_v<WireOutcome>);

WireOutcome ToWire(const ReplayOutcome& o) { return {o.state, o.pigsLeft, o.frames, o.bossHealthLeft, o.score}; }

ReplayOutcome FromWire(const WireOutcome& w) {
    ReplayOutcome o;
    o.state = w.state;
    o.pigsLeft = w.pigsLeft;
    o.frames = w.frames;
    o.bossHealthLeft = w.bossHealthLeft;
    o.score = w.score;
    return o;
}

}  // namespace

bool CanForkRuns() { return VS_FORKED_RUNS != 0; }

std::vector<size_t> ForkEachRaw(size_t count, int processes, size_t size,
                                const std::function<void(size_t, void*)>& play,
                                const std::function<void(size_t, const void*)>& answered) {
    std::vector<size_t> unanswered;
#if VS_FORKED_RUNS
    struct Child {
        pid_t pid;
        int fd;
        size_t index;
    };
    std::vector<Child> running;
    std::vector<pollfd> polled;
    std::vector<char> answer(size);
    size_t next = 0;
    std::fflush(nullptr);  // so that nothing buffered could be written twice
    while (next < count || !running.empty()) {
        while (next < count && static_cast<int>(running.size()) < std::max(processes, 1)) {
            int fds[2];
            if (pipe(fds) != 0) break;
            pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                play(next, answer.data());
                for (size_t sent = 0; sent < size;) {
                    ssize_t n = write(fds[1], answer.data() + sent, size - sent);
                    if (n < 0 && errno == EINTR) continue;
                    if (n <= 0) _exit(1);
                    sent += static_cast<size_t>(n);
                }
                _exit(0);
            }
            close(fds[1]);
            if (pid < 0) {
                close(fds[0]);
                break;
            }
            running.push_back({pid, fds[0], next++});
        }
        if (running.empty()) {
            // Not even one child could be made: the rest is left to the caller.
            for (; next < count; ++next) unanswered.push_back(next);
            break;
        }
        polled.clear();
        for (const Child& c : running) polled.push_back({c.fd, POLLIN, 0});
        if (poll(polled.data(), polled.size(), -1) < 0) continue;  // interrupted: ask again
        for (size_t k = polled.size(); k-- > 0;) {
            if (polled[k].revents == 0) continue;
            Child c = running[k];
            size_t got = 0;
            while (got < size) {
                ssize_t n = read(c.fd, answer.data() + got, size - got);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                got += static_cast<size_t>(n);
            }
            close(c.fd);
            int status = 0;
            while (waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
            }
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(k));
            if (got != size || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                unanswered.push_back(c.index);
                continue;
            }
            answered(c.index, answer.data());
        }
    }
    std::sort(unanswered.begin(), unanswered.end());
#else
    (void)processes, (void)size, (void)play, (void)answered;
    for (size_t i = 0; i < count; ++i) unanswered.push_back(i);
#endif
    return unanswered;
}

PrefixRun::PrefixRun(const std::string& assets, const Replay& prefix) : assets_(assets), prefix_(prefix) {
#if VS_FORKED_RUNS
    std::unique_ptr<World> world = OpenLevel(assets, prefix);
    if (!world) return;
    level_ = std::make_unique<LevelPlay>(std::move(world));
    open_ = level_->driver.PlayThrows(prefix.pulls);
    // A level decided within the prefix ignores whatever follows, as Play would.
    if (!open_) level_->driver.Finish();
#else
    dropped_ = true;  // every continuation is played from the start
#endif
}

PrefixRun::~PrefixRun() = default;

ReplayOutcome PrefixRun::PlayHere(const std::vector<ReplayStep>& continuation) const {
    Replay whole = prefix_;
    whole.pulls.insert(whole.pulls.end(), continuation.begin(), continuation.end());
    return PlayReplay(assets_, whole);
}

std::vector<ReplayOutcome> PrefixRun::PlayEach(const std::vector<std::vector<ReplayStep>>& continuations,
                                               int processes, const std::function<void()>& finished) {
    std::vector<ReplayOutcome> outcomes(continuations.size(), kNotLoaded);
    std::vector<size_t> here;  // played from the start in this process, after the forked ones
    // Every continuation begins by waiting for the prefix's last throw to play out: wait once here, not in
    // every child. Only a continuation that throws nothing more ends before that wait would.
    const bool allThrow = std::none_of(continuations.begin(), continuations.end(),
                                       [](const std::vector<ReplayStep>& c) { return c.empty(); });
    if (level_ && open_ && !waited_ && allThrow && !continuations.empty()) {
        waited_ = true;
        open_ = level_->driver.WaitForThrowable(ReplayDriver::kMaxFramesPerThrow);
        if (!open_) level_->driver.Finish();
    }
    if (!level_ || !open_) {
        if (level_) std::fill(outcomes.begin(), outcomes.end(), level_->Outcome(GameManager::CurrentGameState));
        for (size_t i = 0; i < outcomes.size(); ++i) {
            // Past the wait, an empty continuation's outcome is gone from this world.
            if (dropped_ || (waited_ && continuations[i].empty())) here.push_back(i);
            else if (finished) finished();
        }
    } else {
        std::vector<size_t> forked;
        for (size_t i = 0; i < continuations.size(); ++i) {
            if (waited_ && continuations[i].empty()) here.push_back(i);
            else forked.push_back(i);
        }
        std::vector<size_t> unanswered = ForkEach<WireOutcome>(
            forked.size(), processes,
            [&](size_t k) {
                level_->world->ContinueInForkedChild();
                return ToWire(level_->Outcome(level_->driver.Play(continuations[forked[k]])));
            },
            [&](size_t k, const WireOutcome& o) {
                outcomes[forked[k]] = FromWire(o);
                if (finished) finished();
            });
        // A child that died before it answered is played again here, where its fault shows.
        for (size_t k : unanswered) here.push_back(forked[k]);
    }
    if (here.empty()) return outcomes;
    // A run from the start makes a world of its own, which would take the thread's statics from the
    // prefix's: the prefix is given up, and later calls play from the start too.
    level_.reset();
    dropped_ = true;
    std::sort(here.begin(), here.end());
    for (size_t i : here) {
        outcomes[i] = PlayHere(continuations[i]);
        if (finished) finished();
    }
    return outcomes;
}

}  // namespace vs
