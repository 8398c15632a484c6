#pragma once

namespace vs {

struct AppOptions;

// Runs a scene without a window at a fixed frame time; exit code 0, or 2 when the scene cannot load.
int RunHeadless(const AppOptions& options);
// Prints one line per asset problem; exit code 0 when there is none.
int RunValidate(const AppOptions& options);

}  // namespace vs
