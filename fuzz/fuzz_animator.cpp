// Animation controllers: parse against the shipped sprites, then evaluate every track over its length.
#include "engine/content/JsonFile.h"
#include "engine/render/AnimatorController.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json doc;
    std::string error;
    if (!vs::ParseJsonStrict(vs::fuzz::AsText(data, size), "fuzz.json", doc, error)) return 0;
    auto controller = vs::AnimatorController::Parse(doc, "animations/fuzz.json", VS_SOURCE_ASSETS, error);
    if (!controller) {
        // A refused controller must explain itself: an empty message, or one over 2000 characters,
        // counts as a failure.
        if (error.empty() || error.size() > 2000) __builtin_trap();
        return 0;
    }
    for (const auto& layer : controller->layers) {
        for (const auto& state : layer.states) {
            for (const auto& track : state.tracks) {
                // Samples in eighths of the state's length, one step before the start and one past
                // the end: a length of 2 gives -0.25 to 2.25. Results are dropped, as only a crash
                // matters.
                for (int i = -1; i <= 9; ++i) track.Evaluate(state.length * static_cast<float>(i) / 8.f);
            }
        }
    }
    return 0;
}
