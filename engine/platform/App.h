#pragma once

namespace vs {

// The executable's whole life: options, registration, then a headless run, a validation or a window.
// `registerGame` registers the game's types; it runs once before any scene loads.
int RunApp(int argc, char** argv, void (*registerGame)());

}  // namespace vs
