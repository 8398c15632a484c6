/*
 * Adds the input service and then the event system to a world, and attaches a scripted timeline as
 * the input source when the options name one.
 */
#include "engine/ui/InputAndUiServices.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/AppOptions.h"
#include "engine/ui/EventSystem.h"

namespace vs {

bool InstallInputAndUiServices(World& world, const AppOptions& options) {
    auto& input = world.AddService<InputService>();
    world.AddService<EventSystem>(world).SetCosmetics(options.cosmetics);
    if (options.inputFile.empty()) return true;
    std::string error;
    auto script = ScriptedInput::LoadFile(options.inputFile, error);
    // Both services are already added here, so a failed load only skips SetSource.
    if (!script) {
        Log::Error(error);
        return false;
    }
    input.SetSource(std::move(script));
    return true;
}

}  // namespace vs
