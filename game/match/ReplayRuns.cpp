#include "game/match/ReplayRuns.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "engine/content/DocumentCache.h"
#include "engine/content/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/EngineServices.h"
#include "engine/save/SaveStore.h"
#include "game/progress/ScoreManager.h"

namespace vs {

ReplayOutcome PlayReplay(const std::string& assets, const Replay& replay, const std::string& timeline) {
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
    ScoreManager* keeper = world.FindObjectOfType<ScoreManager>();
    ReplayOutcome outcome{state, driver.pigsLeft(), driver.frames(), driver.bossHealthLeft(),
                          keeper ? keeper->GetScore() : 0, {}};
    if (!timeline.empty() && !driver.SaveTimeline(timeline, error)) outcome.writeError = error;
    return outcome;
}

// Each thread takes the next replay not yet taken; every outcome lands in its replay's slot. Every run loads
// the same few files, so each thread parses them once.
std::vector<ReplayOutcome> PlayReplays(const std::string& assets, const std::vector<Replay>& replays, int threads,
                                       const std::function<void()>& finished) {
    std::vector<ReplayOutcome> outcomes(replays.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        DocumentCache::Scope parsedOnce;
        for (size_t i = next++; i < replays.size(); i = next++) {
            outcomes[i] = PlayReplay(assets, replays[i]);
            if (finished) finished();
        }
    };
    int helpers = std::clamp(threads, 1, static_cast<int>(std::max<size_t>(replays.size(), 1))) - 1;
    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(helpers));
    for (int t = 0; t < helpers; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    return outcomes;
}

}  // namespace vs
