/*
 * Works out the rectangle an image covers and the part of its sprite that goes there. The aspect
 * fit comes first and the fill then cuts the fitted rectangle, so both parts shrink by the same
 * fraction.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace vs {

namespace {

Rect FitAspect(Rect r, float aspect, Vector2 pivot) {
    if (aspect <= 0.f || r.width <= 0.f || r.height <= 0.f) return r;
    // A 200 x 100 rectangle with aspect 1 and pivot x 0.5 becomes 100 wide and moves 50 right.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        float h = r.width / aspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

}  // namespace

Rect Image::DrawRect(Rect* uv) const {
    Rect full{0.f, 0.f, 1.f, 1.f};
    if (uv) *uv = full;
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    if (preserveAspect && sprite && sprite.pixelSize.y > 0.f) {
        r = FitAspect(r, sprite.pixelSize.x / sprite.pixelSize.y, rt->pivot());
    }
    if (type != ImageType::Filled) return r;

    float amount = Mathf::Clamp01(fillAmount);
    bool fromMax = fillOrigin == 1;
    Rect part = full;
    if (fillMethod == FillMethod::Horizontal) {
        float w = r.width * amount;
        // Width 100 filled to 0.25 from the right starts 75 further right, with uv from 0.75 to 1.
        if (fromMax) r.x += r.width - w;
        r.width = w;
        part = {fromMax ? 1.f - amount : 0.f, 0.f, amount, 1.f};
    } else {
        float h = r.height * amount;
        if (fromMax) r.y += r.height - h;
        r.height = h;
        part = {0.f, fromMax ? 1.f - amount : 0.f, 1.f, amount};
    }
    if (uv) *uv = part;
    return r;
}

}  // namespace vs
