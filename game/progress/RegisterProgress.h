#pragma once

namespace vs {

// Registers the score, bonus and pop-up behaviours for scene files. Idempotent.
void RegisterProgressTypes();

}  // namespace vs
