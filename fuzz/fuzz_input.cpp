// --input timelines: parse, then feed the events to a world with a camera for the frames they span.
#include <algorithm>

#include "engine/content/SceneManager.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto script = vs::ScriptedInput::ParseText(vs::fuzz::AsText(data, size), "input.json", error);
    if (!script) {
        if (error.empty() || error.size() > 2000) __builtin_trap();
        return 0;
    }
    auto world = vs::fuzz::NewWorld();
    // A minimal scene with just a tagged orthographic camera, so that the pointer events have a
    // view to act in.
    world->scenes().LoadSceneFromText("Fuzz", R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5}]}]})",
                                      &error);
    // Runs a little past the last event, so a last frame of 10 gives 12 frames, and stops at 120
    // so that a far-off event cannot stall the run. It is read before the script is moved into the
    // input service.
    int frames = std::min(script->lastFrame() + 2, 120);
    world->GetService<vs::InputService>()->SetSource(std::move(script));
    for (int i = 0; i < frames; ++i) world->Frame(1.f / 60.f);
    return 0;
}
