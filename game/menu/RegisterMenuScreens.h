#pragma once

namespace vs {

// Registers the behaviours of the menu screens (main menu, level selection, panels, title, tutorial and
// the settings) for scene files. Idempotent.
void RegisterMenuScreenTypes();

}  // namespace vs
