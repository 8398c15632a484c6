#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace vs {

class AudioSource;
class Button;
class CanvasGroup;

// Opens and closes a set of panels with a fade and a scale. A panel takes touches only once it has
// settled open; the buttons under it are locked from the moment one opens until one has closed, and then
// get back the state they had before (a button locked for its own reason stays locked).
// Scene buttons call OpenPanel / ClosePanel with the panel's index. Main thread only.
class PanelManager final : public Behaviour {
  public:
    std::vector<Ref<GameObject>> panels;
    std::vector<Ref<Button>> buttonsUnderPanel;
    Ref<AudioSource> audioSource;
    AudioClip buttonClickSound;
    float fadeDuration = 0.3f;
    float scaleDuration = 0.3f;
    Ease fadeEase = Ease::OutQuad;
    Ease scaleEase = Ease::OutBack;
    // True for panels opened while the game is paused (the pause menu's settings): tweens on real time.
    bool unscaledTime = false;

    void Start() override;

    void OpenPanel(int panelIndex);
    void ClosePanel(int panelIndex);

  private:
    GameObject* PanelAt(int panelIndex) const;
    void PlayClick();
    void LockButtonsUnderPanel();
    void RestoreButtonsUnderPanel();
    void Fade(CanvasGroup* group, float alpha);
    static CanvasGroup* GroupOf(GameObject& panel);

    // What each button of buttonsUnderPanel was before the first open panel locked it.
    std::vector<bool> interactableBeforeLock_;
    bool buttonsLocked_ = false;
};

}  // namespace vs
