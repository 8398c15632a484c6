#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vs {

// The solver's records, REPLAYS/records.json: {"Level 1": {"score": n, "solveSeconds": s}, ...}.
// Strict JSON whose top level is an object; false with the reason otherwise.
bool ParseRecords(std::string_view text, const std::string& label, nlohmann::json& out, std::string& error);
// The recorded solve time of `scene` in seconds, or -1 when there is none (or it is not a number >= 0).
double RecordedSolveSeconds(const nlohmann::json& records, const std::string& scene);

}  // namespace vs
