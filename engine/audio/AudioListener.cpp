/*
 * Keeps the listener's volume and pause flag per thread, so a value set on one thread is not seen
 * by an AudioSystem running on another.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace vs {

namespace {
thread_local float gVolume = 1.f;
thread_local bool gPaused = false;
}  // namespace

float AudioListener::volume() { return gVolume; }
void AudioListener::SetVolume(float volume) { gVolume = std::clamp(volume, 0.f, 1.f); }
bool AudioListener::pause() { return gPaused; }
void AudioListener::SetPause(bool paused) { gPaused = paused; }

void AudioListener::ResetToDefaults() {
    gVolume = 1.f;
    gPaused = false;
}

}  // namespace vs
