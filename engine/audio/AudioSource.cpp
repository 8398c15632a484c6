/*
 * Plays one main voice and any number of overlapping one-shots through the audio system's backend,
 * keeping only their voice handles. Play, Stop, Pause and SetTime act on the backend at once,
 * while changes to the volume, mute and loop fields wait for Sync, which compares them with the
 * values last sent. Enabling registers the source with the audio system; disabling stops its
 * voices and removes it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vs {

AudioBackend* AudioSource::Backend() const {
    AudioSystem* system = AudioSystem::Of(world());
    return system ? &system->backend() : nullptr;
}

// Mute wins over everything; otherwise the factors multiply: volume 0.5, scale 0.5 and a bus gain
// of 0.8 give 0.2. Without an audio system the bus gain counts as 1.
float AudioSource::VolumeFor(float scale) const {
    if (mute) return 0.f;
    AudioSystem* system = AudioSystem::Of(world());
    return volume * scale * (system ? system->BusGain(music) : 1.f);
}

// Pitch and ignoreListenerPause reach a voice only here, so changing them later affects the next
// start, not a voice already playing.
VoiceStart AudioSource::StartFor(float scale, bool looping, float at) const {
    VoiceStart start;
    start.volume = VolumeFor(scale);
    start.pitch = pitch;
    start.loop = looping;
    start.startTime = at;
    start.ignoreListenerPause = ignoreListenerPause;
    return start;
}

// A switched-off source would never be synced or stopped with its object, so it does not start.
bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    Log::Warning("Can not play a disabled audio source ('" + gameObject()->name + "')");
    return false;
}

void AudioSource::Play() {
    AudioBackend* backend = Backend();
    if (!backend || !clip || !CanPlay()) return;
    // The old voice must stop before its handle is overwritten, or it would play on out of reach.
    // One-shots are left alone.
    if (voice_) backend->Stop(voice_);
    // startTime_ is 0 unless the position was set while stopped, so a playing source starts over.
    voice_ = backend->Play(clip, StartFor(1.f, loop, startTime_));
    paused_ = false;
    startTime_ = 0.f;
    // Remembers what the voice started with, so Sync sends nothing until a value really changes.
    sentVolume_ = VolumeFor(1.f);
    sentLoop_ = loop;
}

void AudioSource::Stop() {
    if (AudioBackend* backend = Backend()) {
        if (voice_) backend->Stop(voice_);
        for (const OneShot& s : oneShots_) backend->Stop(s.voice);
    }
    // Cleared even without a backend, and the start position with it, so the next Play begins at
    // 0.
    voice_ = 0;
    oneShots_.clear();
    paused_ = false;
    startTime_ = 0.f;
}

void AudioSource::Pause() {
    AudioBackend* backend = Backend();
    if (!backend) return;
    if (voice_) backend->SetPaused(voice_, true);
    for (const OneShot& s : oneShots_) backend->SetPaused(s.voice, true);
    paused_ = true;
}

void AudioSource::UnPause() {
    AudioBackend* backend = Backend();
    if (!backend) return;
    if (voice_) backend->SetPaused(voice_, false);
    for (const OneShot& s : oneShots_) backend->SetPaused(s.voice, false);
    paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    AudioBackend* backend = Backend();
    if (!backend || !oneShot || !CanPlay()) return;
    VoiceId voice = backend->Play(oneShot, StartFor(volumeScale, false, 0.f));
    // 0 means no voice was started, so there is nothing to track.
    if (voice) oneShots_.push_back({voice, volumeScale});
}

bool AudioSource::isPlaying() const {
    AudioBackend* backend = Backend();
    // A paused voice is still active for the backend, so the flag has to be checked first.
    if (!backend || paused_) return false;
    if (voice_ && backend->IsActive(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return backend->IsActive(s.voice); });
}

float AudioSource::time() const {
    AudioBackend* backend = Backend();
    if (backend && voice_ && backend->IsActive(voice_)) return backend->Position(voice_);
    return startTime_;
}

void AudioSource::SetTime(float seconds) {
    // In a 3-second clip, 5 becomes 3; an empty clip of length 0 allows only 0. With no active
    // voice the position is kept for the next Play, which uses it once.
    float t = std::clamp(seconds, 0.f, clip.length);
    AudioBackend* backend = Backend();
    if (backend && voice_ && backend->IsActive(voice_)) {
        backend->Seek(voice_, t);
    } else {
        startTime_ = t;
    }
}

void AudioSource::PlayClipAtPoint(const AudioClip& clip, Vector3 position, float volume) {
    World* world = World::Current();
    AudioSystem* system = world ? AudioSystem::Of(*world) : nullptr;
    if (system) system->PlayAtPoint(clip, position, volume);
}

void AudioSource::OnEnable() {
    if (AudioSystem* system = AudioSystem::Of(world())) system->Add(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioSystem* system = AudioSystem::Of(world())) system->Remove(this);
}

// Ended voices are dropped first, so the updates below go only to live ones.
void AudioSource::Sync(AudioBackend& backend) {
    if (voice_ && !backend.IsActive(voice_)) {
        voice_ = 0;
        paused_ = false;
    }
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](const OneShot& s) { return !backend.IsActive(s.voice); }),
                    oneShots_.end());
    if (oneShots_.empty() && !voice_) paused_ = false;
    float v = VolumeFor(1.f);
    // The volume at scale 1 stands for all voices, as one-shots differ only by their fixed scale:
    // when it falls from 1 to 0.5, a one-shot of scale 0.4 goes from 0.4 to 0.2.
    if (v != sentVolume_) {
        sentVolume_ = v;
        if (voice_) backend.SetVolume(voice_, v);
        for (const OneShot& s : oneShots_) backend.SetVolume(s.voice, VolumeFor(s.scale));
    }
    if (voice_ && loop != sentLoop_) {
        sentLoop_ = loop;
        backend.SetLoop(voice_, loop);
    }
}

// Unlike Stop, drops the handles without calling the backend, and keeps a start position set
// earlier.
void AudioSource::ForgetVoices() {
    voice_ = 0;
    oneShots_.clear();
    paused_ = false;
}

}  // namespace vs
