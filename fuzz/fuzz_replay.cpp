// Replays (assets/replays/*.json): load, and a loaded replay writes and reads back the same.
#include "fuzz/FuzzSupport.h"
#include "game/match/ReplayDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vs::fuzz::Initialise();
    const auto file = vs::fuzz::WriteScratch("replay.json", data, size);
    vs::Replay replay;
    std::string error;
    if (!vs::Replay::Load(file.string(), replay, error)) {
        if (error.empty() || error.size() > 2000) __builtin_trap();
        return 0;
    }
    // The copy has its own name, so saving does not overwrite the input file.
    const auto copy = vs::fuzz::ScratchFolder() / "replay-copy.json";
    vs::Replay again;
    // Once a replay has loaded, failing to save it or to load the copy is an error in its own
    // right and traps. Scene and seed must then match, and pulls must agree in number.
    if (!replay.Save(copy.string(), error) || !vs::Replay::Load(copy.string(), again, error)) __builtin_trap();
    if (again.scene != replay.scene || again.seed != replay.seed || again.pulls.size() != replay.pulls.size()) {
        __builtin_trap();
    }
    return 0;
}
