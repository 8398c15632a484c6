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

    // The player's volumes (0..1, clamped), process-wide like the listener's but kept across worlds: the
    // settings set them from the save. Music sources follow the first, every other sound the second.
    static float MusicVolume();
    static float EffectsVolume();
    static void SetMusicVolume(float volume);
    static void SetEffectsVolume(float volume);

    // Music is ducked to kDuckGain within kDuckAttack seconds while any effect sounds, and rises back
    // within kDuckRelease after the last one ends, so hits stay audible over it.
    static constexpr float kDuckGain = 0.5f;
    static constexpr float kDuckAttack = 0.05f;
    static constexpr float kDuckRelease = 0.4f;
    float duck() const { return duck_; }
    // What a source's volume is multiplied by: its bus's volume, and the duck for music.
    float BusGain(bool music) const { return music ? MusicVolume() * duck_ : EffectsVolume(); }

  private:
    bool AnyEffectSounding() const;

    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    // Walked instead of sources_, which a sync may change; kept to spare an allocation a frame.
    std::vector<AudioSource*> syncWalk_;
    std::vector<VoiceId> pointVoices_;
    float sentListenerVolume_ = -1.f;
    int sentListenerPause_ = -1;
    float duck_ = 1.f;
};

}  // namespace vs
