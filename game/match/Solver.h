#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "game/match/ReplayRuns.h"

namespace vs {

struct SolveOptions {
    int threads = 1;
    // How many of the best unfinished throw sequences go on to the next throw.
    int beam = 3;
    int maxThrows = 8;
    // A cap on the runs of the whole search. Counted in runs, not seconds, so that the result does not
    // depend on the machine or the thread count.
    size_t maxRuns = 20000;
    // A bar on stderr while the search runs (only where stderr is a terminal).
    bool progress = false;
    // Where set, plays every run in place of the forked prefix runs (a process with a window must not fork):
    // the whole replay in, its outcome out, which must be what PlayReplay gives. Nothing back stops the search,
    // which then finds nothing.
    std::function<std::optional<ReplayOutcome>(const Replay&)> play;
};

struct Solution {
    Replay replay;
    ReplayOutcome outcome;
    size_t runs = 0;
};

// Searches a level headless for the throw sequence (pulls and ability tap times) that wins with the best
// score: a beam search, one throw deeper per round. Nothing found is an empty optional.
std::optional<Solution> SolveLevel(const std::string& assets, const std::string& scene, const SolveOptions& options);
// The same for the level `level` names (its scene, or its scene text); its seed is kept, its pulls ignored.
std::optional<Solution> SolveLevel(const std::string& assets, const Replay& level, const SolveOptions& options);

// The order of the search: a win beats no win; of two wins the higher score, then the quicker; else fewer
// pigs left, less boss health left, the higher score. Ties count as not better.
bool BetterOutcome(const ReplayOutcome& a, const ReplayOutcome& b);

}  // namespace vs
