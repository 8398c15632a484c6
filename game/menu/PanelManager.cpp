/*
 * Opens and closes panels by index, pairing a fade of the CanvasGroup with a scale of the
 * transform. Opening locks the buttons underneath and hands touches to the panel when its scale
 * completes; closing takes touches away at once, and at the end of its scale deactivates the panel
 * and gives the buttons back their saved states.
 */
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

// Null stands for an index out of range as well as for an empty entry, so callers test the result
// once.
GameObject* PanelManager::PanelAt(int panelIndex) const {
    if (panelIndex < 0 || panelIndex >= static_cast<int>(panels.size())) return nullptr;
    return panels[static_cast<size_t>(panelIndex)].get();
}

// Adds the CanvasGroup on first use, so a panel needs none set up in the scene.
CanvasGroup* PanelManager::GroupOf(GameObject& panel) {
    CanvasGroup* group = panel.GetComponent<CanvasGroup>();
    return group ? group : panel.AddComponent<CanvasGroup>();
}

void PanelManager::PlayClick() {
    if (audioSource && buttonClickSound) audioSource->PlayOneShot(buttonClickSound);
}

void PanelManager::LockButtonsUnderPanel() {
    // The states are saved only by the first lock. A second panel opened meanwhile would otherwise
    // record every button as disabled, and the restore would leave them so. Example: states true,
    // false are saved, both buttons go to false, and the restore brings back true, false.
    if (!buttonsLocked_) {
        interactableBeforeLock_.clear();
        for (const Ref<Button>& button : buttonsUnderPanel) {
            // An empty entry is saved as false to keep the indexes of the two lists aligned.
            interactableBeforeLock_.push_back(button && button->interactable);
        }
        buttonsLocked_ = true;
    }
    for (const Ref<Button>& button : buttonsUnderPanel) {
        if (button) button->interactable = false;
    }
}

void PanelManager::RestoreButtonsUnderPanel() {
    // Without a lock the saved list may be stale or empty, so nothing is written back.
    if (!buttonsLocked_) return;
    buttonsLocked_ = false;
    for (size_t i = 0; i < buttonsUnderPanel.size() && i < interactableBeforeLock_.size(); ++i) {
        if (Button* button = buttonsUnderPanel[i].get()) button->interactable = interactableBeforeLock_[i];
    }
}

void PanelManager::Fade(CanvasGroup* group, float alpha) {
    // The tween outlives this call, so its callbacks hold a Ref and test it on each use.
    Ref<CanvasGroup> ref = group;
    Tweens::To<float>(group, [ref] { return ref ? ref->alpha : 0.f; },
                      [ref](float a) {
                          if (ref) ref->alpha = a;
                      },
                      alpha, fadeDuration)
        .SetEase(fadeEase)
        .SetUpdate(unscaledTime);
}

void PanelManager::OpenPanel(int panelIndex) {
    if (panelIndex < 0 || panelIndex >= static_cast<int>(panels.size())) return;
    PlayClick();
    LockButtonsUnderPanel();
    GameObject* panel = PanelAt(panelIndex);
    if (!panel) return;
    CanvasGroup* group = GroupOf(*panel);
    // Activated before the tweens, because a finished close leaves the panel inactive.
    panel->SetActive(true);
    Tweens::Kill(panel);
    Ref<CanvasGroup> groupRef = group;
    Fade(group, 1.f);
    Tweens::Scale(panel->transform(), 1.f, scaleDuration)
        .SetEase(scaleEase)
        .SetUpdate(unscaledTime)
        .OnComplete([groupRef] {
            // Touches wait for the scale, not the fade: with a scale of 0.3 and a fade of 0.6
            // seconds they start while the fade still runs.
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
    // Touches end before the shrinking starts, so the panel cannot be pressed on its way out.
    group->interactable = false;
    group->blocksRaycasts = false;
    Tweens::Kill(panel);
    Fade(group, 0.f);
    Ref<GameObject> panelRef = panel;
    Ref<PanelManager> self = this;
    Tweens::Scale(panel->transform(), 0.f, scaleDuration)
        .SetEase(scaleEase)
        .SetUpdate(unscaledTime)
        .OnComplete([panelRef, self] {
            if (panelRef) panelRef->SetActive(false);
            if (self) self->RestoreButtonsUnderPanel();
        });
}

}  // namespace vs
