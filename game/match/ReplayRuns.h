#pragma once

#include <functional>
#include <string>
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

// Plays `replay` headless in a World of its own, on the calling thread; the game types must be registered.
// A scene that cannot load counts as lost with 99 pigs left (its error goes to stderr). With `timeline`,
// also writes the pointer input as an --input timeline.
ReplayOutcome PlayReplay(const std::string& assets, const Replay& replay, const std::string& timeline = {});

// Plays every replay, each in a World of its own, on up to `threads` threads (the caller's included);
// outcome i belongs to replay i. The runs share nothing, so the outcomes do not depend on the thread count.
// `finished`, when given, is called after each run, from whichever thread ran it.
std::vector<ReplayOutcome> PlayReplays(const std::string& assets, const std::vector<Replay>& replays, int threads,
                                       const std::function<void()>& finished = {});

}  // namespace vs
