#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace vs {

// `veggie-tool report`: every level of the build list (build index 3 on) as a Markdown table in
// DOCS/levels.md (its pieces, the score and medal of its committed replay, the recorded solve time) and
// its opening frame tiled into the contact sheet DOCS/levels.png. The game types must be registered.
// Returns the process's exit code.
int RunLevelReport(const std::string& assets, const std::string& docs);

// "platinum", "gold", "silver" or "none": the medal a level's score earns.
const char* MedalName(int score);

// Records a solve in ASSETS/replays/records.json ({"Level 1": {"score": n, "solveSeconds": s}, ...}),
// adding or replacing the level's entry. The score is the floor the level's replay must keep reaching.
bool RecordSolve(const std::string& assets, const std::string& scene, int score, double seconds, std::string& error);

// Runs `solve`; when it wrote the level's committed replay (`out`), plays that back and records its score
// and how long the solve took.
// ASSETS/replays/records.json, or an empty object when there is none (a damaged one is reported).
nlohmann::json LoadRecords(const std::string& assets);

// Keeps a level's play-test figures in ASSETS/replays/records.json under its "playtest".
bool RecordPlaytest(const std::string& assets, const std::string& scene, const nlohmann::json& figures, std::string& error);

int TimedSolve(const std::string& assets, const std::string& scene, const std::string& out,
               const std::function<int()>& solve);

}  // namespace vs
