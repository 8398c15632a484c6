// Scene documents: parse, build, wake and run a few frames (Awake, Start, physics steps, contacts).
#include "engine/content/SceneManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto world = vs::fuzz::NewWorld();
    std::string error;
    if (world->scenes().LoadSceneFromText("Fuzz", vs::fuzz::AsText(data, size), &error)) {
        for (int i = 0; i < 4; ++i) world->Frame(1.f / 60.f);
    } else if (error.empty() || error.size() > 2000) {
        __builtin_trap();  // a refusal must say why, briefly
    }
    return 0;
}
