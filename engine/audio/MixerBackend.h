#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace vs {

class World;

// The audio backend on SDL_mixer: every voice (a source's clip, a one-shot, the music loop) gets a mixer
// channel of its own, volumes are channel volumes, the listener's volume is the master volume and its pause
// pauses the channels of every voice that does not ignore it. Channels grow on demand up to 256.
//
// Clips are decoded once per file (into the device's format) and shared by their voices. SDL_mixer cannot
// start a chunk in the middle, so a start time or a Seek plays the clip's tail as a chunk of its own; a
// looping voice restarts the whole clip when that tail ends. Pitch is not supported: voices play at 1.
// Play positions are clocked from Update's real frame time, as the silent backend does.
//
// Needs an open mixer device (OpenDevice). Owned by the AudioSystem; destroy it before CloseDevice.
// Main thread only.
class MixerBackend final : public AudioBackend {
  public:
    // `assetRoot`: the folder clip paths are relative to.
    explicit MixerBackend(std::string assetRoot);
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    // Opens the mixer on the default device when there is a real one. False (and nothing is opened) when
    // SDL's audio subsystem is not running, its driver is "dummy" or "disk" (CI, SDL_AUDIODRIVER=dummy),
    // or the device cannot be opened; the silent backend then stays in use.
    static bool OpenDevice();
    // Opens the mixer even on the dummy driver (tests of this backend).
    static bool OpenDeviceForTesting();
    static void CloseDevice();
    // Keeps what the device plays from now on (after the limiter), to be written out as a WAV file.
    static void StartRecording();
    static bool SaveRecording(const std::string& path, std::string& error);
    // OpenDevice, then a MixerBackend as the world's audio backend. False when either is not possible.
    static bool InstallIfDeviceAvailable(World& world);

    VoiceId Play(const AudioClip& clip, const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Seek(VoiceId voice, float seconds) override;
    bool IsActive(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    void SetListenerVolume(float volume) override;
    void SetListenerPaused(bool paused) override;
    void Update(float realDt) override;

    int activeVoiceCount() const { return static_cast<int>(voices_.size()); }
    // The mixer channel of a voice (-1 when it has ended), to check what the mixer was told.
    int ChannelOf(VoiceId voice) const;

  private:
    struct Voice {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;    // the whole clip, owned by the cache
        Mix_Chunk* partial = nullptr;  // the tail after a start time or seek, owned by the voice
        float length = 0.f;
        float position = 0.f;
        float volume = 1.f;
        bool loop = false;
        bool channelLoops = false;  // the channel was started with endless loops
        bool paused = false;
        bool ignoreListenerPause = false;
    };

    Mix_Chunk* ChunkFor(const std::string& path);
    float LengthOf(const Mix_Chunk* chunk) const;
    int Start(int channel, Voice& voice, float at);
    void ApplyPause(const Voice& voice) const;
    void ApplyVolume(const Voice& voice) const;
    void Release(Voice& voice);
    void ForgetChannel(int channel);

    std::string assetRoot_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: the file could not be loaded
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelVoice_;
    VoiceId next_ = 1;
    int channels_ = 0;
    double bytesPerSecond_ = 0.0;
    int frameBytes_ = 4;
    bool listenerPaused_ = false;
    float gain_ = 1.f;  // the mix stage's voice gain for the voices sounding now
};

}  // namespace vs
