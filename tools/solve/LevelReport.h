#pragma once

#include <functional>
#include <string>

namespace vs {

// `veggie-tool report`: every level of the build list (build index 3 on) as a Markdown table in
// DOCS/levels.md (its pieces, the score and medal of its committed replay, the recorded solve time) and
// its opening frame tiled into the contact sheet DOCS/levels.png. The game types must be registered.
// Returns the process's exit code.
int RunLevelReport(const std::string& assets, const std::string& docs);

// The solve times the solver records, DOCS/solve-times.json: {"Level 1": seconds, ...}. Adds or replaces
// one level's entry; false with `error` set when the file cannot be written.
bool RecordSolveTime(const std::string& docs, const std::string& scene, double seconds, std::string& error);

// "platinum", "gold", "silver" or "none": the medal a level's score earns.
const char* MedalName(int score);

// Runs `solve` and, when it succeeds (returns 0), records how long it took for the level report.
int TimedSolve(const std::string& docs, const std::string& scene, const std::function<int()>& solve);

}  // namespace vs
