#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace vs {

class AudioSource;

// Plays the click sound for the buttons bound to it, over whatever its audio source plays. Main thread only.
class ButtonSoundManager final : public Behaviour {
  public:
    AudioClip buttonClickSound;

    void Start() override;
    void PlayButtonClickSound();

  private:
    AudioSource* audioSource = nullptr;  // on this object: lives as long as this behaviour
};

}  // namespace vs
