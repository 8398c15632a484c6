/*
 * Reads the solver's records defensively: text that isn't a JSON object is refused with a reason,
 * and a missing or unusable solve time becomes -1.
 */
#include "tools/solve/Records.h"

#include <cmath>

#include "engine/content/JsonFile.h"

namespace vs {

bool ParseRecords(std::string_view text, const std::string& label, nlohmann::json& out, std::string& error) {
    nlohmann::json doc;
    if (!ParseJsonStrict(text, label, doc, error)) return false;
    if (!doc.is_object()) {
        error = label + ": not an object";
        return false;
    }
    // Assigned only after both checks, so out keeps its old value on failure.
    out = std::move(doc);
    return true;
}

double RecordedSolveSeconds(const nlohmann::json& records, const std::string& scene) {
    const auto entry = records.find(scene);
    if (entry == records.end() || !entry->is_object()) return -1.0;
    const auto seconds = entry->find("solveSeconds");
    if (seconds == entry->end() || !seconds->is_number()) return -1.0;
    const double value = seconds->get<double>();
    // Valid times are never negative, so -1 can't be mistaken for one.
    return std::isfinite(value) && value >= 0.0 ? value : -1.0;
}

}  // namespace vs
