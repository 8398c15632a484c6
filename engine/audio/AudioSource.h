#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace vs {

class AudioSystem;

// A sound emitter on an object: one main voice for `clip` plus any number of one-shots. Fields may be
// written at any time; volume, mute and loop reach the playing voices at the audio system's next update
// (the same frame). A new `clip` takes effect at the next Play().
//
// isPlaying is true while the main clip or a one-shot sounds (a listener pause does not end it; Pause()
// does). Stop() ends both. Play() while playing starts the clip over. Switching the source or its object
// off stops it; switching it on plays `clip` when playOnAwake; a switched-off source logs a warning and
// does not play. Without an AudioSystem in the World nothing plays and isPlaying stays false.
class AudioSource final : public Behaviour {
  public:
    AudioClip clip;
    float volume = 1.f;  // 0..1
    float pitch = 1.f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    bool ignoreListenerPause = false;
    // Background music: scaled by the music volume and ducked under effects; every other source is an
    // effect, scaled by the effects volume.
    bool music = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever the source plays; `clip` is not changed.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.f);

    bool isPlaying() const;
    // Play position of the main clip in seconds. Set while stopped, it is where the next Play() starts.
    float time() const;
    void SetTime(float seconds);

    // A one-shot at a world point, owned by the audio system: it needs no object and outlives scene loads.
    static void PlayClipAtPoint(const AudioClip& clip, Vector3 position, float volume = 1.f);

    void OnEnable() override;
    void OnDisable() override;

    // The main clip's voice, 0 when none (for backends and tests that inspect it).
    VoiceId voice() const { return voice_; }

    // --- used by the AudioSystem ---
    // Pushes changed fields to the voices and forgets the voices that have ended.
    void Sync(AudioBackend& backend);
    // The backend was replaced: the voices are gone.
    void ForgetVoices();

  private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    AudioBackend* Backend() const;
    bool CanPlay() const;
    float VolumeFor(float scale) const;
    VoiceStart StartFor(float scale, bool looping, float at) const;

    VoiceId voice_ = 0;
    bool paused_ = false;
    float startTime_ = 0.f;
    std::vector<OneShot> oneShots_;
    float sentVolume_ = -1.f;
    bool sentLoop_ = false;
};

}  // namespace vs
