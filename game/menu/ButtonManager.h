#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vs {

class AudioSource;
class Button;
class Image;

// The main menu's five buttons: the first two always work, the third, fourth and fifth unlock when
// "levelReached" passes 4, 9 and 14. A button's unlock plays its animation and sound once: the store
// remembers which unlocks were shown, so later starts show them unlocked without the fanfare.
// Main thread only.
class ButtonManager final : public Behaviour {
  public:
    Ref<Button> button1;
    Ref<Button> button2;
    Ref<Button> button3;
    Ref<Button> button4;
    Ref<Button> button5;
    Ref<Image> lockIcon3;
    Ref<Image> lockIcon4;
    Ref<Image> lockIcon5;
    Ref<AudioSource> unlockSound;
    float unlockAnimDuration = 0.5f;

    // Bit n - 3 is set once button n's unlock has been shown.
    static constexpr const char* kShownUnlocksKey = "MenuButtonUnlocksShown";

    void Start() override;
    void UpdateButtonStates();

  private:
    void CheckAndUnlockButton(Button* button, Image* lockIcon, bool unlocked, int buttonNumber);
};

}  // namespace vs
