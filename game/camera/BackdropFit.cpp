/*
 * Refits the backdrop sprite to the main camera's view on each LateUpdate.
 */
#include "game/camera/BackdropFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace vs {

void BackdropFit::LateUpdate() {
    Camera* camera = Camera::main();
    auto* sprite = gameObject()->GetComponent<SpriteRenderer>();
    if (!camera || !sprite) return;
    Vector3 cam = camera->transform()->position();
    Vector3 self = transform()->position();
    Vector2 half = camera->HalfExtentsAt(self.z - cam.z);
    Vector3 scale = transform()->lossyScale();
    // Read before the first write to sprite->size, so later frames keep the original proportions.
    if (natural_.x <= 0.f) natural_ = sprite->DrawSize();
    if (scale.x == 0.f || scale.y == 0.f || natural_.x <= 0.f || natural_.y <= 0.f) return;
    float width = 2.f * half.x * overscan;
    float height = width * natural_.y / natural_.x;
    // With half extents 8 by 5 and a 4 by 2 sprite, the width is 16.32 and the height 8.16. That
    // is less than 10, so y is cam.y - 0.92 and the bottom edges meet.
    float y = height >= 2.f * half.y ? cam.y : cam.y - half.y + 0.5f * height;
    // Divided by the world scale, which multiplies the size again when drawn.
    sprite->size = {width / scale.x, height / scale.y};
    transform()->SetPosition({cam.x, y, self.z});
}

}  // namespace vs
