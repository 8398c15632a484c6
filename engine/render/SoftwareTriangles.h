#pragma once

#include <SDL.h>

namespace vs {

// Fills untextured triangles straight into a 32-bit ARGB surface, in order: vertex positions in output
// pixels (y down), colours per vertex and interpolated across each triangle, blended over the surface as
// SDL_BLENDMODE_BLEND does. A pixel is inside when its centre is; a centre on an edge belongs to the
// triangle on the edge's top or left side only, so the two triangles of a quad or a line never blend one
// pixel twice. Coordinates are snapped to 1/256 pixel.
//
// Returns false, drawing nothing, for a format it does not handle, an index out of range or a coordinate
// beyond a million pixels (the snapped arithmetic would overflow there).
bool DrawSoftwareTriangles(SDL_Surface* target, const SDL_Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount);

}  // namespace vs
