#pragma once

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace vs {

// Tweens of a RectTransform's anchoredPosition (whole, or one axis, leaving the other as it is at each
// write). Linked to the RectTransform, so they die with it; a null one makes nothing.

inline Tween DOAnchorPos(RectTransform* rect, Vector2 end, float duration) {
    if (!rect) return {};
    return Tweens::To(
        rect, [rect] { return rect->anchoredPosition(); },
        [rect](Vector2 p) { rect->SetAnchoredPosition(p); }, end, duration);
}

inline Tween DOAnchorPosX(RectTransform* rect, float endX, float duration) {
    if (!rect) return {};
    return Tweens::To(
        rect, [rect] { return rect->anchoredPosition().x; },
        [rect](float x) {
            rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
        },
        endX, duration);
}

inline Tween DOAnchorPosY(RectTransform* rect, float endY, float duration) {
    if (!rect) return {};
    return Tweens::To(
        rect, [rect] { return rect->anchoredPosition().y; },
        [rect](float y) {
            rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
        },
        endY, duration);
}

}  // namespace vs
