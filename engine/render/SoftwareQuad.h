#pragma once

#include <SDL.h>

#include "engine/core/Math.h"

namespace vs {

// Draws a textured parallelogram straight into a 32-bit ARGB surface: corners in output pixels (y down), in
// order, with their texture coordinates; the texture (32-bit ARGB, premultiplied by nothing) is sampled at
// the nearest texel, tinted by `color` and blended over the surface as SDL_BLENDMODE_BLEND does. Rotated and
// mirrored quads cost what upright ones do: no temporary copy, no second pass. The fourth corner is taken to
// complete the parallelogram of the first three (sprites always are one). Pixels are inside when their
// centre is. Returns false, drawing nothing, for formats it does not handle.
bool DrawSoftwareQuad(SDL_Surface* target, const SDL_Surface* texture, const Vector2 (&corners)[4],
                      const Vector2 (&uv)[4], SDL_Color color);

}  // namespace vs
