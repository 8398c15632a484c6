#pragma once

namespace vs {

// Registers the level objects (pigs, blocks, cages, kill zone, bird budget) for scene files.
void RegisterLevelTypes();

}  // namespace vs
