/*
 * Simulates playback without sound: each voice is a position that Update moves through the clip's
 * length. A voice is active as long as it is in voices_, so ending one means erasing it, and calls
 * with an unknown id do nothing or return 0.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace vs {

VoiceId SilentAudioBackend::Play(const AudioClip& clip, const VoiceStart& start) {
    VoiceId id = next_++;
    // Skips 0 when the counter wraps, since callers take 0 as "no voice".
    if (next_ == 0) next_ = 1;
    float position = std::clamp(start.startTime, 0.f, clip.length);
    voices_[id] = {
        clip.length, position, start.volume, start.pitch, start.loop, false, start.ignoreListenerPause};
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

void SilentAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void SilentAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.loop = loop;
}

void SilentAudioBackend::Seek(VoiceId voice, float seconds) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.position = std::clamp(seconds, 0.f, it->second.length);
    }
}

bool SilentAudioBackend::IsActive(VoiceId voice) const { return voices_.count(voice) > 0; }

float SilentAudioBackend::Position(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.f : it->second.position;
}

// Voice volume times listener volume, so 0.5 and 0.5 give 0.25. A paused voice still reports its
// volume.
float SilentAudioBackend::AudibleVolume(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.f : it->second.volume * listenerVolume_;
}

void SilentAudioBackend::Update(float realDt) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        bool held = v.paused || (listenerPaused_ && !v.ignoreListenerPause);
        // Pitch scales the speed: 0.5 s at pitch 2 moves 1 s. A negative pitch counts as 0, so the
        // position never runs backwards.
        if (!held) v.position += realDt * std::max(v.pitch, 0.f);
        if (v.position < v.length) {
            ++it;
        } else if (v.loop && v.length > 0.f) {
            // Keeps the overshoot, so loops stay in time: 2.5 s in a 2 s clip becomes 0.5.
            v.position = std::fmod(v.position, v.length);
            ++it;
        } else if (v.loop) {
            ++it;  // an empty looping clip "plays" until stopped
        } else {
            // This also ends a paused voice whose position was set to the clip's end.
            it = voices_.erase(it);
        }
    }
}

}  // namespace vs
