#pragma once

#include <map>

#include "engine/audio/AudioBackend.h"

namespace vs {

// Plays nothing but keeps every voice's clock as a mixer would: a voice ends when its clip would have
// ended (never when looping), paused voices and voices held by the listener's pause do not advance, pitch
// scales the rate. Headless runs and tests use it.
class SilentAudioBackend final : public AudioBackend {
  public:
    VoiceId Play(const AudioClip& clip, const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Seek(VoiceId voice, float seconds) override;
    bool IsActive(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    void SetListenerVolume(float volume) override { listenerVolume_ = volume; }
    void SetListenerPaused(bool paused) override { listenerPaused_ = paused; }
    void Update(float realDt) override;

    // What a mixer would output for the voice: its volume times the listener's (0 when it has ended).
    float AudibleVolume(VoiceId voice) const;
    int activeVoiceCount() const { return static_cast<int>(voices_.size()); }

  private:
    struct Voice {
        float length;
        float position;
        float volume;
        float pitch;
        bool loop;
        bool paused;
        bool ignoreListenerPause;
    };
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    float listenerVolume_ = 1.f;
    bool listenerPaused_ = false;
};

}  // namespace vs
