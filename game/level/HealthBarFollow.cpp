/*
 * Projects a point above the target to the screen in LateUpdate, moves the rectangle there and
 * rescales it to cover a fixed world width. Without a usable width or zoom it still moves but
 * keeps its old scale.
 */
#include "game/level/HealthBarFollow.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace vs {

void HealthBarFollow::LateUpdate() { Follow(); }

void HealthBarFollow::Follow() {
    if (!target || target->isDestroying()) {
        gameObject()->SetActive(false);
        return;
    }
    Camera* camera = Camera::main();
    if (!camera) return;
    Vector3 anchor = target->transform()->position() + offset;
    Vector3 screen = camera->WorldToScreenPoint(anchor);
    // Projecting a second point one unit to the right measures the zoom in pixels per world unit.
    float pixelsPerUnit = camera->WorldToScreenPoint(anchor + Vector3{1.f, 0.f, 0.f}).x - screen.x;
    Transform* t = transform();
    t->SetPosition({screen.x, screen.y, t->position().z});
    auto* rect = GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!rect || !canvas || rect->sizeDelta().x <= 0.f || pixelsPerUnit <= 0.f) return;
    // At 100 pixels per unit, 1.6 units span 160 pixels, so a rectangle 320 wide on a canvas with
    // factor 1 gets scale 0.5.
    float scale = worldWidth * pixelsPerUnit / (rect->sizeDelta().x * canvas->EffectiveScaleFactor());
    if (t->localScale().x != scale) t->SetLocalScale({scale, scale, 1.f});
}

}  // namespace vs
