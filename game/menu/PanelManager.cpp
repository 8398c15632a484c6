#include "game/menu/PanelManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace vs {

// Panels stay active but invisible and let touches through until opened.
void PanelManager::Start() {
    for (const Ref<GameObject>& panel : panels) {
        if (!panel) continue;
        CanvasGroup* group = GroupOf(*panel);
        group->alpha = 0.f;
        group->interactable = false;
        group->blocksRaycasts = false;
        panel->transform()->SetLocalScale({0.f, 0.f, 0.f});
    }
}

GameObject* PanelManager::PanelAt(int panelIndex) const {
    if (panelIndex < 0 || panelIndex >= static_cast<int>(panels.size())) return nullptr;
    return panels[static_cast<size_t>(panelIndex)].get();
}

CanvasGroup* PanelManager::GroupOf(GameObject& panel) {
    CanvasGroup* group = panel.GetComponent<CanvasGroup>();
    return group ? group : panel.AddComponent<CanvasGroup>();
}

void PanelManager::PlayClick() {
    if (audioSource && buttonClickSound) audioSource->PlayOneShot(buttonClickSound);
}

void PanelManager::SetButtonsUnderPanel(bool interactable) {
    for (const Ref<Button>& button : buttonsUnderPanel) {
        if (button) button->interactable = interactable;
    }
}

void PanelManager::OpenPanel(int panelIndex) {
    if (panelIndex < 0 || panelIndex >= static_cast<int>(panels.size())) return;
    PlayClick();
    SetButtonsUnderPanel(false);
    GameObject* panel = PanelAt(panelIndex);
    if (!panel) return;
    CanvasGroup* group = GroupOf(*panel);
    panel->SetActive(true);
    Tweens::Kill(panel);
    Ref<CanvasGroup> groupRef = group;
    Tweens::To<float>(group, [groupRef] { return groupRef ? groupRef->alpha : 0.f; },
                      [groupRef](float a) {
                          if (groupRef) groupRef->alpha = a;
                      },
                      1.f, fadeDuration)
        .SetEase(fadeEase)
        .SetUpdate(unscaledTime);
    Tweens::Scale(panel->transform(), 1.f, scaleDuration)
        .SetEase(scaleEase)
        .SetUpdate(unscaledTime)
        .OnComplete([groupRef] {
        if (!groupRef) return;
        groupRef->interactable = true;
        groupRef->blocksRaycasts = true;
    });
}

void PanelManager::ClosePanel(int panelIndex) {
    if (panelIndex < 0 || panelIndex >= static_cast<int>(panels.size())) return;
    PlayClick();
    GameObject* panel = PanelAt(panelIndex);
    if (!panel) return;
    CanvasGroup* group = GroupOf(*panel);
    group->interactable = false;
    group->blocksRaycasts = false;
    Tweens::Kill(panel);
    Ref<CanvasGroup> groupRef = group;
    Tweens::To<float>(group, [groupRef] { return groupRef ? groupRef->alpha : 0.f; },
                      [groupRef](float a) {
                          if (groupRef) groupRef->alpha = a;
                      },
                      0.f, fadeDuration)
        .SetEase(fadeEase)
        .SetUpdate(unscaledTime);
    Ref<GameObject> panelRef = panel;
    Ref<PanelManager> self = this;
    Tweens::Scale(panel->transform(), 0.f, scaleDuration)
        .SetEase(scaleEase)
        .SetUpdate(unscaledTime)
        .OnComplete([panelRef, self] {
        if (panelRef) panelRef->SetActive(false);
        if (self) self->SetButtonsUnderPanel(true);
    });
}

}  // namespace vs
