#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixStage.h"

namespace vs {

// A mixer of its own that sounds at the game's pace: every Update mixes exactly its frame time of every voice
// (through the mix stage's voice gain and limiter) into a recording. Headless runs with --audio-out use it, so
// a replay gives the same file on every run, and so does a window without a sound device. Clips are decoded
// once per file with SDL's WAV reader into 44.1 kHz stereo; a clip that is no WAV plays silently. Pitch is
// not supported, as with SDL_mixer. Main thread only.
class SoftwareMixer final : public AudioBackend {
public:
    explicit SoftwareMixer(std::string assetRoot);
    ~SoftwareMixer() override;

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

    const WavRecorder& recording() const { return recording_; }
    int activeVoiceCount() const { return static_cast<int>(voices_.size()); }

private:
    struct Pcm {
        std::vector<float> samples;  // interleaved stereo
        size_t frames = 0;
    };
    struct Voice {
        const Pcm* pcm = nullptr;
        size_t position = 0;  // frames
        float volume = 1.f;
        bool loop = false, paused = false, ignoreListenerPause = false;
    };
    const Pcm* PcmFor(const std::string& path);
    bool Held(const Voice& v) const { return v.paused || (listenerPaused_ && !v.ignoreListenerPause); }

    std::string assetRoot_;
    std::map<std::string, std::unique_ptr<Pcm>> pcm_;
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    float listenerVolume_ = 1.f;
    bool listenerPaused_ = false;
    double pendingFrames_ = 0.0;
    std::vector<float> mix_;
    WavRecorder recording_;
};

}  // namespace vs
