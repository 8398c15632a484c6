#pragma once

namespace vs {

// Registers the pause, navigation and simple level-set behaviours for scene files. Idempotent.
void RegisterMenuTypes();

}  // namespace vs
