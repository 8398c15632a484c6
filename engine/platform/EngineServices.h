#pragma once

namespace vs {

class World;
struct AppOptions;

// Adds the engine's services (input, physics, tweens, audio, ...) to a fresh World, in frame order.
// Headless worlds get the stand-in backends. False (the error logged, the services still installed) when a
// file the options name cannot be used.
bool InstallEngineServices(World& world, const AppOptions& options);

}  // namespace vs
