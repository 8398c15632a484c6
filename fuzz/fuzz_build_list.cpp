// build.json: the scene list and the layer names.
#include "engine/content/Layers.h"
#include "engine/content/SceneManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The scratch folder serves as the world's assets folder, so the input has to be written
    // before the world is made.
    vs::fuzz::WriteScratch("build.json", data, size);
    vs::fuzz::Initialise();
    vs::World world({vs::fuzz::ScratchFolder().string(), 0});
    std::string error;
    if (world.scenes().LoadBuildList(&error)) {
        for (const std::string& name : world.scenes().sceneNames()) world.scenes().BuildIndexOf(name);
        for (int layer = 0; layer < 32; ++layer) vs::Layers::NameToLayer(vs::Layers::LayerToName(layer));
    } else if (error.empty() || error.size() > 2000) {
        __builtin_trap();
    }
    // Layer names are shared by the whole process, so they are reset to keep one input from
    // affecting the next.
    vs::Layers::Reset();
    return 0;
}
