#pragma once

namespace vs {

// Adds the level check of --validate: in a scene with a kill zone, every object of the world (not the
// interface) lies within the zone's width and no lower than it, and no higher above it than the zone is wide.
// Far beyond what any level uses, it still refuses a pig at x = 1e30 that no throw could ever reach.
void AddLevelBoundsCheck();

}  // namespace vs
