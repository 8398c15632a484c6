#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"

namespace vs {

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {
    AudioListener::ResetToDefaults();
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Of(World& world) { return world.GetService<AudioSystem>(); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    // Old ids must go before the swap: MixerBackend counts its voices from 1, so a kept id could
    // name a different sound.
    for (AudioSource* s : sources_) s->ForgetVoices();
    pointVoices_.clear();
    backend_ = std::move(backend);
    // Neither value can match a real setting (volume 0 to 1, pause 0 or 1), so the next OnAnimate
    // sends both to the new backend.
    sentListenerVolume_ = -1.f;
    sentListenerPause_ = -1;
}

void AudioSystem::Add(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

namespace {
// Per thread, like the worlds that set them: a level played on a worker thread (a proof, the solver) sets
// them from its own empty save, and must not turn the game's sound up or down.
thread_local float musicVolume = 1.f;
thread_local float effectsVolume = 1.f;
}  // namespace

float AudioSystem::MusicVolume() { return musicVolume; }
float AudioSystem::EffectsVolume() { return effectsVolume; }
// NaN reads as silence rather than passing through clamp unchanged.
void AudioSystem::SetMusicVolume(float volume) { musicVolume = volume > 0.f ? std::min(volume, 1.f) : 0.f; }
void AudioSystem::SetEffectsVolume(float volume) { effectsVolume = volume > 0.f ? std::min(volume, 1.f) : 0.f; }

// Only audible effects count: with the effects slider at zero, or their voices held by the listener's
// pause (a pause menu), the music has nothing to make room for.
bool AudioSystem::AnyEffectSounding() const {
    if (EffectsVolume() <= 0.f) return false;
    const bool held = AudioListener::pause();
    if (!held) {
        for (VoiceId v : pointVoices_) {
            if (backend_->IsActive(v)) return true;
        }
    }
    for (const AudioSource* s : sources_) {
        if (s->music || s->mute || s->volume <= 0.f || (held && !s->ignoreListenerPause)) continue;
        if (s->isPlaying()) return true;
    }
    return false;
}

VoiceId AudioSystem::PlayAtPoint(const AudioClip& clip, Vector3 /*position*/, float volume) {
    if (!clip) return 0;
    VoiceStart start;
    start.volume = std::clamp(volume, 0.f, 1.f) * EffectsVolume();
    VoiceId voice = backend_->Play(clip, start);
    if (voice) pointVoices_.push_back(voice);
    return voice;
}

void AudioSystem::OnAnimate(World& /*world*/, float /*dt*/, float unscaledDt) {
    if (AudioListener::volume() != sentListenerVolume_) {
        sentListenerVolume_ = AudioListener::volume();
        backend_->SetListenerVolume(sentListenerVolume_);
    }
    int pause = AudioListener::pause() ? 1 : 0;
    if (pause != sentListenerPause_) {
        sentListenerPause_ = pause;
        backend_->SetListenerPaused(pause == 1);
    }
    // Linear ramps on real time, reaching the music's voices before they advance: the mix step that
    // carries an effect's start already has the music on its way down.
    if (AnyEffectSounding()) {
        duck_ = std::max(kDuckGain, duck_ - (1.f - kDuckGain) * unscaledDt / kDuckAttack);
    } else {
        duck_ = std::min(1.f, duck_ + (1.f - kDuckGain) * unscaledDt / kDuckRelease);
    }
    for (AudioSource* s : sources_) {
        if (s->music) s->Sync(*backend_);
    }
    backend_->Update(unscaledDt);
    syncWalk_.assign(sources_.begin(), sources_.end());
    for (AudioSource* s : syncWalk_) s->Sync(*backend_);
    pointVoices_.erase(std::remove_if(pointVoices_.begin(), pointVoices_.end(),
                                      [&](VoiceId v) { return !backend_->IsActive(v); }),
                       pointVoices_.end());
}

}  // namespace vs
