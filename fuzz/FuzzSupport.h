#pragma once

// Shared by the libFuzzer targets of this folder: a quiet headless world on the shipped assets, and a
// scratch folder for the loaders that read files.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/SceneManager.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/localization/Localization.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/EngineServices.h"
#include "engine/save/SaveStore.h"
#include "game/RegisterGame.h"

namespace vs::fuzz {

inline std::string AsText(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Once per process: no console, no display, no audio device, no real save or settings file.
inline void Initialise() {
    static bool done = false;
    if (done) return;
    done = true;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Log::SetConsoleEnabled(false);
    RegisterGameTypes();
    Localization::ResetForTesting();
    Device::ResetForTesting();
}

// A fresh world per input, as the game builds one: the engine's services, the build list, memory-only saves.
inline std::unique_ptr<World> NewWorld(const std::string& assets = {}) {
    Initialise();
    SaveStore::Open({});
    AppOptions options;
    options.headless = true;
    options.assets = assets;
    auto world = std::make_unique<World>(WorldOptions{assets, 0});
    InstallEngineServices(*world, options);
    world->scenes().LoadBuildList();
    return world;
}

// A folder of this process's own under the system's temporary folder.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        // Memory-backed where there is such a folder: the save target syncs every file it writes.
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        auto path = base / ("vs-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

inline std::filesystem::path WriteScratch(const std::string& name, const uint8_t* data, size_t size) {
    std::filesystem::path file = ScratchFolder() / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

}  // namespace vs::fuzz
