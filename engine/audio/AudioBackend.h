#pragma once

#include <cstdint>

namespace vs {

struct AudioClip;

// Handle of one playing sound. 0 is never a voice.
using VoiceId = uint32_t;

struct VoiceStart {
    float volume = 1.f;  // the source's volume (x one-shot scale), 0 when muted; before the listener's
    float pitch = 1.f;   // playback rate; a backend that cannot change it plays at 1
    bool loop = false;
    float startTime = 0.f;  // seconds into the clip
    bool ignoreListenerPause = false;
};

// Where sounds go: a mixer with one channel per voice (SDL_mixer) or the silent stand-in. The audio
// system calls it on the main thread only, once per frame and from the AudioSource operations.
// A voice lives from Play until Stop or the end of a non-looping clip; calls on a voice that has ended are
// ignored. Muting is volume 0: a muted voice keeps its time.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Starts `clip` on a new voice; 0 when it cannot be played (no free channel, unreadable file).
    virtual VoiceId Play(const AudioClip& clip, const VoiceStart& start) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void Seek(VoiceId voice, float seconds) = 0;
    // True from Play until the voice stops or ends; a paused or listener-held voice is still active.
    virtual bool IsActive(VoiceId voice) const = 0;
    // Seconds into the clip; 0 for a voice that has ended.
    virtual float Position(VoiceId voice) const = 0;

    // Scales every voice (0..1).
    virtual void SetListenerVolume(float volume) = 0;
    // Holds every voice that was not started with ignoreListenerPause, keeping its position.
    virtual void SetListenerPaused(bool paused) = 0;

    // Once per frame with the real (unscaled) frame time: sound is not slowed by the game's time scale.
    virtual void Update(float realDt) = 0;
};

}  // namespace vs
