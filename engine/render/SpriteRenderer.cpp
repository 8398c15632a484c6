/*
 * Works out how large a sprite's quad is, locally and in the world.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace vs {

Vector2 SpriteRenderer::DrawSize() const {
    if (size.x > 0.f && size.y > 0.f) return size;
    return sprite.size();
}

Vector2 SpriteRenderer::WorldSize() const {
    Vector2 local = DrawSize();
    Vector3 scale = transform()->lossyScale();
    // A negative scale mirrors the quad; fabs keeps its size from going negative.
    return {std::fabs(local.x * drawScale.x * scale.x), std::fabs(local.y * drawScale.y * scale.y)};
}

}  // namespace vs
