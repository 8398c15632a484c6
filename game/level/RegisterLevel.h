#pragma once

namespace vs {

// Registers the level objects (pigs, blocks, cages, kill zone, bird budget) for scene files.
void RegisterLevelTypes();
// Bosses, background figures, portals, stars and colour cyclers (called by RegisterLevelTypes).
void RegisterLevelObjectTypes();

}  // namespace vs
