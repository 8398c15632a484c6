#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenSequence.h"

namespace vs {

class AudioSource;
class Button;
class Image;

// The music on/off button: mutes the background music and swaps the icon, which pulses while music plays.
// The choice lasts as long as this object; a new one starts with music on. Main thread only.
class AudioManager final : public Behaviour {
  public:
    Ref<AudioSource> backgroundMusic;
    Ref<Button> musicToggleButton;
    Ref<Image> musicIcon;
    Sprite musicOnSprite;
    Sprite musicOffSprite;
    float pulseIntensity = 1.2f;
    float pulseDuration = 0.5f;

    void Start() override;
    void OnDestroy() override;

    void ToggleMusic();

    bool musicOn() const { return isMusicOn; }

  private:
    void UpdateIcon();
    void StartPulse();

    bool isMusicOn = true;
    TweenSequence pulseSequence;
};

}  // namespace vs
