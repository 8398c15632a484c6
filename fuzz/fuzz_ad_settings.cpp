// assets/ads.json: parse any bytes, from text and from a file; what is accepted lies within its ranges.
#include "engine/ads/AdSettings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vs::fuzz::Initialise();
    const std::string text = vs::fuzz::AsText(data, size);
    vs::AdSettings settings;
    std::string error;
    const bool parsed = vs::AdSettings::Parse(text, settings, error);
    // Rejected text must come with a message of 1 to 2000 bytes.
    if (!parsed && (error.empty() || error.size() > 2000)) __builtin_trap();
    if (parsed) {
        const auto& s = settings.simulator;
        // Each float range is tested as a negated "inside", so a NaN traps too instead of slipping
        // past both bounds.
        if (!(s.fillRate >= 0.f && s.fillRate <= 1.f) || !(s.loadSeconds >= 0.f && s.loadSeconds <= 600.f) ||
            !(s.rewardAmount >= 0.0 && s.rewardAmount <= 1e9) || s.paidMicros < 0)
            __builtin_trap();
    }
    const auto file = vs::fuzz::WriteScratch("ads.json", data, size);
    vs::AdSettings fromFile;
    std::string fileError;
    // Load must give the same verdict as Parse on identical bytes; WriteScratch has closed its
    // stream by now, so the file is complete.
    if (vs::AdSettings::Load(file.string(), fromFile, fileError) != parsed) __builtin_trap();
    return 0;
}
