#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace vs {

// Alpha tweens of the things the game fades: a sprite's colour, a UI graphic's colour (Text, Image) and a
// panel's CanvasGroup. Each tween is linked to the component it writes and dies with it; a null component
// makes nothing. Same rules as the Tweens factories.

inline Tween DOFade(SpriteRenderer* sprite, float endAlpha, float duration) {
    if (!sprite) return {};
    return Tweens::To(
        sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, endAlpha,
        duration);
}

inline Tween DOFade(Graphic* graphic, float endAlpha, float duration) {
    if (!graphic) return {};
    return Tweens::To(
        graphic, [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; },
        endAlpha, duration);
}

inline Tween DOFade(CanvasGroup* group, float endAlpha, float duration) {
    if (!group) return {};
    return Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, endAlpha, duration);
}

}  // namespace vs
