/*
 * Plays a title's entrance. Start finds or adds the components, puts the title in its hidden
 * starting state and launches a coroutine, which waits, starts three tweens together and then
 * awaits their ends.
 */
#include "game/menu/TitleAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace vs {

void TitleAnimation::Start() {
    rectTransform = gameObject()->GetComponent<RectTransform>();
    if (!rectTransform) {
        Log::Error("TitleAnimation: RectTransform bulunamadı, başlık canlandırılamaz!");
        return;
    }
    canvasGroup = gameObject()->GetComponent<CanvasGroup>();
    if (!canvasGroup) {
        Log::Warning("TitleAnimation: CanvasGroup eksikti, eklendi.");
        canvasGroup = gameObject()->AddComponent<CanvasGroup>();
    }
    // Position and alpha are set before the routine starts, otherwise the title would show in its
    // scene state during the delay.
    rectTransform->SetAnchoredPosition(startPosition);
    canvasGroup->alpha = 0.f;
    StartRoutine(AnimateTitle());
}

Routine TitleAnimation::AnimateTitle() {
    if (!rectTransform || !canvasGroup) {
        Log::Error("Animasyon için gerekli componentler eksik!");
        co_return;
    }
    co_await WaitForSeconds(delayBeforeStart);
    Ref<CanvasGroup> group = canvasGroup;
    RectTransform* rect = rectTransform;
    Tween fade = Tweens::To<float>(group.get(), [group] { return group ? group->alpha : 0.f; },
                                   [group](float a) {
                                       if (group) group->alpha = a;
                                   },
                                   1.f, fadeDuration);
    // The default OutBack ease carries the title slightly past endPosition before it settles
    // there.
    Tween move = Tweens::To<Vector2>(rect, [rect] { return rect->anchoredPosition(); },
                                     [rect](Vector2 p) { rect->SetAnchoredPosition(p); }, endPosition,
                                     moveDuration)
                     .SetEase(moveEase);
    // Two yoyo loops of half the duration fill moveDuration exactly: at 2 seconds, 1 second up to
    // 1.1 and 1 second back.
    Tween pulse = Tweens::Scale(transform(), 1.1f, moveDuration * 0.5f).SetLoops(2, LoopType::Yoyo);
    // The tweens already run side by side, so awaiting them in turn lasts as long as the longest,
    // 2 seconds by default, not their sum.
    co_await fade;
    co_await move;
    co_await pulse;
    Log::Info("Title animasyonu tamamlandı");
}

}  // namespace vs
