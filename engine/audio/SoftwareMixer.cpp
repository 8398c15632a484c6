/*
 * Mixes voices in software and appends the result to a recording, without opening a sound device.
 * Play looks up a clip's samples by path, decoding them on first use, and adds a voice that points
 * into that cache, so cached samples must stay in place while voices exist. The setters change a
 * voice between updates; Update then advances each voice that is not held and drops those that
 * have run out.
 */
#include "engine/audio/SoftwareMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace vs {

SoftwareMixer::SoftwareMixer(std::string assetRoot) : assetRoot_(std::move(assetRoot)) {}

SoftwareMixer::~SoftwareMixer() = default;

// A clip that cannot be decoded is cached too, with zero frames, so its warning comes once per
// path and the file is not tried again. The result is never null, which lets the callers use it
// unchecked.
const SoftwareMixer::Pcm* SoftwareMixer::PcmFor(const std::string& path) {
    auto found = pcm_.find(path);
    if (found != pcm_.end()) return found->second.get();
    auto pcm = std::make_unique<Pcm>();
    const std::string file = AudioClip::DataFile(assetRoot_, path);
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!file.empty() && SDL_LoadWAV(file.c_str(), &spec, &buffer, &length)) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, MixStage::kFrequency) >= 0) {
            // SDL converts in place, so the buffer needs room for the largest intermediate size,
            // len_mult times the input, not just for the WAV bytes.
            std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
            std::copy(buffer, buffer + length, work.begin());
            cvt.buf = work.data();
            cvt.len = static_cast<int>(length);
            if (SDL_ConvertAudio(&cvt) == 0) {
                const size_t count = static_cast<size_t>(cvt.len_cvt) / sizeof(float);
                const float* out = reinterpret_cast<const float*>(work.data());
                // A last float without a partner is dropped: 2001 floats give 2000 samples, or
                // 1000 frames.
                pcm->samples.assign(out, out + count - count % 2);
                pcm->frames = pcm->samples.size() / 2;
            }
        }
        SDL_FreeWAV(buffer);
    }
    if (pcm->frames == 0) Log::Warning("Cannot mix sound " + path + (file.empty() ? "" : " (" + file + ")"));
    return (pcm_[path] = std::move(pcm)).get();
}

VoiceId SoftwareMixer::Play(const AudioClip& clip, const VoiceStart& start) {
    const Pcm* pcm = PcmFor(clip.path);
    VoiceId id = next_++;
    // Id 0 is skipped when the counter wraps.
    if (next_ == 0) next_ = 1;
    Voice v;
    v.pcm = pcm;
    // A negative start becomes frame 0 and one past the end becomes the clip's length; 0.5 s is
    // frame 22050.
    v.position = std::min(pcm->frames, static_cast<size_t>(std::max(0.f, start.startTime) * MixStage::kFrequency));
    v.volume = start.volume;
    v.loop = start.loop;
    v.ignoreListenerPause = start.ignoreListenerPause;
    voices_[id] = v;
    return id;
}

void SoftwareMixer::Stop(VoiceId voice) { voices_.erase(voice); }

void SoftwareMixer::SetPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void SoftwareMixer::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void SoftwareMixer::SetLoop(VoiceId voice, bool loop) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.loop = loop;
}

void SoftwareMixer::Seek(VoiceId voice, float seconds) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.position =
            std::min(it->second.pcm->frames, static_cast<size_t>(std::max(0.f, seconds) * MixStage::kFrequency));
    }
}

bool SoftwareMixer::IsActive(VoiceId voice) const { return voices_.count(voice) > 0; }

// An ended voice reads 0, the same as one at its start; IsActive tells them apart.
float SoftwareMixer::Position(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.f : static_cast<float>(it->second.position) / MixStage::kFrequency;
}

void SoftwareMixer::Update(float realDt) {
    // The fraction of a frame is carried over so that rounding does not add up to drift: at 144
    // updates a second each is worth about 306.25 frames, so 306 are mixed and 0.25 waits.
    pendingFrames_ += std::max(0.f, realDt) * MixStage::kFrequency;
    const size_t frames = static_cast<size_t>(pendingFrames_);
    pendingFrames_ -= static_cast<double>(frames);
    mix_.assign(frames * 2, 0.f);
    int sounding = 0;
    // The gain depends on how many voices sound together, so they are counted before any is mixed.
    // Muted voices are left out here but still advance below.
    for (const auto& [id, v] : voices_) sounding += !Held(v) && v.volume > 0.f && v.pcm->frames > 0;
    const float gain = MixStage::VoiceGain(sounding) * std::clamp(listenerVolume_, 0.f, 1.f);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (Held(v)) {
            ++it;
            continue;
        }
        const Pcm& pcm = *v.pcm;
        const float level = std::clamp(v.volume, 0.f, 1.f) * gain;
        size_t done = 0;
        while (done < frames && pcm.frames > 0) {
            if (v.position >= pcm.frames) {
                if (!v.loop) break;
                v.position = 0;
            }
            // A looping clip of 1000 frames at position 900 fills 250 frames with a run of 100, a
            // wrap to 0 and a run of 150.
            const size_t run = std::min(frames - done, pcm.frames - v.position);
            const float* from = pcm.samples.data() + v.position * 2;
            float* to = mix_.data() + done * 2;
            for (size_t k = 0; k < run * 2; ++k) to[k] += from[k] * level;
            v.position += run;
            done += run;
        }
        // An empty looping clip sounds nothing until stopped; any other clip ends where it runs out.
        const bool over = v.position >= pcm.frames && !v.loop;
        it = over ? voices_.erase(it) : std::next(it);
    }
    // Limited once, on the sum of all voices. Silent frames are appended as well, so the recording
    // keeps pace with the game.
    MixStage::Limit(mix_.data(), mix_.size());
    recording_.AppendFloat(mix_.data(), mix_.size());
}

}  // namespace vs
