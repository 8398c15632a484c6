/*
 * Mixes the colour a graphic is drawn with: channel by channel with the tint, while shown-alpha
 * and group alpha scale only alpha.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace vs {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::drawColor() const {
    float alpha = shownAlpha_ * CanvasGroup::EffectiveAlpha(*gameObject());
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * alpha};
}

}  // namespace vs
