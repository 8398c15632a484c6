#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vs {

class Slider;

// The music and effects volume sliders: show the saved volumes ("MusicVolume", "EffectsVolume", floats read
// into 0..1, 1 when absent), pass every move to the audio system at once, and save when the finger lifts.
// The music toggle is separate: it mutes the music at whatever volume the slider gives it. Main thread only.
class VolumeSettings final : public Behaviour {
  public:
    Ref<Slider> musicSlider;
    Ref<Slider> effectsSlider;

    void Start() override;
    void Update() override;

  private:
    void Wire(Slider* slider, const char* key, void (*set)(float), float (*get)());

    // A drag moves the value many times a second; the file is written once it ends.
    bool unsaved_ = false;
};

}  // namespace vs
