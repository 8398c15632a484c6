// The solver's records.json: parse any bytes; every scene's time is a number >= 0 or -1.
#include <cmath>

#include "fuzz/FuzzSupport.h"
#include "tools/solve/Records.h"

// Traps when a refused parse gives no message or one over 2000 characters, or when a parsed scene
// yields a time outside the allowed values.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json records;
    std::string error;
    if (!vs::ParseRecords(vs::fuzz::AsText(data, size), "records.json", records, error)) {
        if (error.empty() || error.size() > 2000) __builtin_trap();
        return 0;
    }
    for (const auto& [scene, entry] : records.items()) {
        const double seconds = vs::RecordedSolveSeconds(records, scene);
        // The test is negated as a whole so that NaN, which fails both comparisons, also traps.
        if (!(seconds == -1.0 || (std::isfinite(seconds) && seconds >= 0.0))) __builtin_trap();
    }
    if (vs::RecordedSolveSeconds(records, "Level 1") < -1.0) __builtin_trap();
    return 0;
}
