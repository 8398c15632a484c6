#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Math.h"
#include "engine/core/WorldService.h"

namespace vs {

class AudioSource;
struct AudioClip;
class World;

// Owns the audio backend (silent unless the platform installs a mixer) and moves sound on by real time at
// frame step 7, after the behaviours' Update: the listener's volume and pause go to the backend first, then
// the voices advance, then every enabled source syncs its fields and forgets finished voices.
// Owned by the World; sources register themselves while enabled.
class AudioSystem final : public WorldService {
  public:
    // Starts with a SilentAudioBackend and the listener at volume 1, unpaused.
    AudioSystem();
    ~AudioSystem() override;

    static AudioSystem* Of(World& world);

    AudioBackend& backend() { return *backend_; }
    // Replaces the backend (e.g. the SDL_mixer one at start-up); voices of the old one are dropped.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    const std::vector<AudioSource*>& sources() const { return sources_; }

    // A one-shot that belongs to no object. The position is kept for backends that pan; volume 0..1.
    VoiceId PlayAtPoint(const AudioClip& clip, Vector3 position, float volume);
    // The point one-shots still sounding.
    const std::vector<VoiceId>& pointVoices() const { return pointVoices_; }

    void OnAnimate(World& world, float dt, float unscaledDt) override;

  private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    std::vector<VoiceId> pointVoices_;
    float sentListenerVolume_ = -1.f;
    int sentListenerPause_ = -1;
};

}  // namespace vs
