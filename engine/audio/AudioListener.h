#pragma once

#include "engine/core/Component.h"

namespace vs {

// The ears of the game. Its volume and pause are process-wide statics that every behaviour may set; the
// audio system hands them to the backend once per frame, before sounds advance. A new AudioSystem (a new
// World) starts them at volume 1, unpaused. The component itself carries no data: scenes put it on the
// camera by habit, and one listener is assumed.
class AudioListener final : public Component {
  public:
    static float volume();
    // Clamped to [0, 1].
    static void SetVolume(float volume);
    static bool pause();
    // Holds every source that does not ignore the listener's pause; their play positions keep.
    static void SetPause(bool paused);
    static void ResetToDefaults();
};

}  // namespace vs
