#pragma once

namespace vs {

class World;
struct AppOptions;

// Adds the input service and the interface's EventSystem, in that order, as the world's first services
// (input is frame step 2 and must come before everything that reads it). With options.inputFile set, the
// scripted timeline drives the input; a timeline that does not parse is logged as an error, the world
// runs without it, and the result is false.
bool InstallInputAndUiServices(World& world, const AppOptions& options);

}  // namespace vs
