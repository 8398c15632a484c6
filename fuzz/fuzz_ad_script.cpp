// --ads scripts: parse any bytes; an accepted script hands out its outcomes in order and then the defaults.
#include "engine/ads/AdScript.h"
#include "fuzz/FuzzSupport.h"

// A rejected script must explain itself in 1 to 2000 bytes; a trap is how a broken rule reaches
// the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vs::fuzz::Initialise();
    vs::AdScript script;
    std::string error;
    if (!vs::AdScript::FromText(vs::fuzz::AsText(data, size), script, error)) {
        if (error.empty() || error.size() > 2000) __builtin_trap();
        return 0;
    }
    // Keys are copied out first so that no iteration over the queues is under way while Next works
    // on the script.
    std::vector<std::string> keys;
    for (const auto& [key, queue] : script.queues) keys.push_back(key);
    for (const std::string& key : keys) {
        const size_t count = script.queues[key].size();
        // Runs one call past the queue's length: with two outcomes queued, the third call already
        // finds it used up.
        for (size_t i = 0; i <= count; ++i) {
            const vs::AdScript::Outcome outcome = script.Next(key);
            // Negated so that NaN, which fails every comparison, traps as well.
            if (outcome.loadSeconds && !(*outcome.loadSeconds >= 0.f)) __builtin_trap();
            if (outcome.closeAfter && !(*outcome.closeAfter >= 0.f)) __builtin_trap();
        }
        const vs::AdScript::Outcome after = script.Next(key);
        if (after.load != vs::AdScript::Load::Fill || after.show != vs::AdScript::Show::Completed) __builtin_trap();
    }
    return 0;
}
