/*
 * Rewrites the object's height each frame and leaves x and z alone.
 */
#include "game/sling/HavadaKalma.h"

#include "engine/core/Transform.h"

namespace vs {

void HavadaKalma::Update() {
    Vector3 p = transform()->position();
    transform()->SetPosition({p.x, yukseklik, p.z});
}

}  // namespace vs
