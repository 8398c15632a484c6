// Template documents: parse, build, then place one in an empty scene and run it a few frames.
#include "engine/content/SceneManager.h"
#include "engine/content/TemplateLibrary.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto world = vs::fuzz::NewWorld();
    std::string error;
    if (!world->templates().AddFromText("FuzzTemplate", vs::fuzz::AsText(data, size), &error)) {
        if (error.empty() || error.size() > 2000) __builtin_trap();
        return 0;
    }
    world->scenes().LoadSceneFromText("Fuzz", R"({"objects": [{"name": "Placed", "template": "@FuzzTemplate"}]})",
                                      &error);
    for (int i = 0; i < 4; ++i) world->Frame(1.f / 60.f);
    return 0;
}
