#pragma once

namespace vs {

struct AppOptions;

// Runs a scene without a window at a fixed frame time. Exit code 0; 2 when the scene, the input timeline
// or the save file is bad content; 1 when the save or the screenshot cannot be written.
int RunHeadless(const AppOptions& options);
// Prints one line per asset problem; exit code 0 when there is none.
int RunValidate(const AppOptions& options);

}  // namespace vs
