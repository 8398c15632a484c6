/*
 * Plays voices through SDL_mixer and tracks them in two linked tables: voices_ maps an id to its
 * voice, channelVoice_ maps a channel back to the id it carries. Play and Seek go through Start,
 * then reapply volume and pause to the channel. Update clocks positions, restarts loops and drops
 * voices whose channel has ended. The device is process-wide state behind gDeviceOpen and must be
 * open before a backend is built, since the constructor reads its format. PostMix runs on the
 * mixer's thread and shares gRecording with the main thread under gRecordingLock.
 */
#include "engine/audio/MixerBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixStage.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/SdlCompanions.h"
#include "engine/render/AssetPath.h"

namespace vs {

namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;
constexpr int kFrequency = 44100;
constexpr int kBufferFrames = 1024;

bool gDeviceOpen = false;

// What the device played, when a run records it; the mixer's own thread appends to it.
std::mutex gRecordingLock;
// Null while nothing is recorded; PostMix then only limits.
std::unique_ptr<WavRecorder> gRecording;

// Runs on the mixer's thread after it has summed the channels: the limiter, then the recording.
void PostMix(void*, Uint8* stream, int bytes) {
    // The cast holds because OpenMixer installs this callback only for a 16-bit device.
    auto* samples = reinterpret_cast<int16_t*>(stream);
    const size_t count = static_cast<size_t>(std::max(bytes, 0)) / sizeof(int16_t);
    MixStage::LimitS16(samples, count);
    std::lock_guard lock(gRecordingLock);
    if (gRecording) gRecording->Append(samples, count);
}

// Maps 0..1 to the mixer's integer steps, clamping first: 0.5 gives 64 of 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

bool OpenMixer() {
    if (gDeviceOpen) return true;
    if (SdlCompanions::mixer().OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        Log::Info(std::string("No audio device (") + Mix_GetError() + "); sound is silent");
        return false;
    }
    gDeviceOpen = true;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The limiter and the recording read 16-bit stereo at 44.1 kHz; a device that gave another format plays
    // without them.
    if (SdlCompanions::mixer().QuerySpec(&frequency, &format, &channels) != 0 && format == AUDIO_S16SYS &&
        channels == 2 && frequency == MixStage::kFrequency) {
        SdlCompanions::mixer().SetPostMix(&PostMix, nullptr);
    } else {
        Log::Warning("The sound device is not 16-bit stereo at 44.1 kHz: no limiter, and nothing to record");
    }
    return true;
}

}  // namespace

void MixerBackend::StartRecording() {
    std::lock_guard lock(gRecordingLock);
    gRecording = std::make_unique<WavRecorder>();
}

bool MixerBackend::SaveRecording(const std::string& path, std::string& error) {
    std::unique_ptr<WavRecorder> recording;
    {
        // Taking the recorder out under the lock ends the recording and lets the slow file write
        // run without blocking the mixer's thread. It is gone afterwards even if the save fails;
        // with none started, an empty WAV is written.
        std::lock_guard lock(gRecordingLock);
        recording = std::move(gRecording);
    }
    if (!recording) recording = std::make_unique<WavRecorder>();
    return recording->Save(path, error);
}

bool MixerBackend::OpenDevice() {
    // Only checks the subsystem and does not start it, unlike OpenDeviceForTesting.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return false;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0) {
        Log::Info(std::string("Audio driver '") + (driver ? driver : "none") +
                  "' plays nothing; sound is silent");
        return false;
    }
    return OpenMixer();
}

bool MixerBackend::OpenDeviceForTesting() {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    return OpenMixer();
}

void MixerBackend::CloseDevice() {
    if (!gDeviceOpen) return;
    SdlCompanions::mixer().CloseAudio();
    gDeviceOpen = false;
}

bool MixerBackend::InstallIfDeviceAvailable(World& world) {
    AudioSystem* audio = AudioSystem::Of(world);
    // The audio system is checked first, so a world without one does not open the device.
    if (!audio || !OpenDevice()) return false;
    audio->SetBackend(std::make_unique<MixerBackend>(world.assetRoot()));
    return true;
}

MixerBackend::MixerBackend(std::string assetRoot) : assetRoot_(std::move(assetRoot)) {
    channels_ = SdlCompanions::mixer().AllocateChannels(kInitialChannels);
    // Kept as long as the mixer's channel count, so a channel number can index it directly; 0
    // marks a channel without a voice.
    channelVoice_.assign(static_cast<size_t>(channels_), 0);
    int frequency = kFrequency, channels = 2;
    Uint16 format = MIX_DEFAULT_FORMAT;
    if (SdlCompanions::mixer().QuerySpec(&frequency, &format, &channels) != 0) {
        // Bytes per frame across all channels: 16-bit stereo gives 2 * 2 = 4, and 176400 bytes a
        // second at 44.1 kHz.
        frameBytes_ = std::max(1, (SDL_AUDIO_BITSIZE(format) / 8) * channels);
        bytesPerSecond_ = static_cast<double>(frequency) * frameBytes_;
    }
}

MixerBackend::~MixerBackend() {
    // Silence comes first, then the tails, then the cached clips, because a tail points into its
    // clip's samples.
    if (gDeviceOpen) SdlCompanions::mixer().HaltChannel(-1);
    for (auto& [id, voice] : voices_) {
        if (voice.partial) SdlCompanions::mixer().FreeChunk(voice.partial);
    }
    for (auto& [path, chunk] : chunks_) {
        if (chunk) SdlCompanions::mixer().FreeChunk(chunk);
    }
}

Mix_Chunk* MixerBackend::ChunkFor(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    std::string file = AudioClip::DataFile(assetRoot_, path);
    if (file.empty()) file = AssetPath::Join(assetRoot_, path);
    Mix_Chunk* chunk = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
        chunk = SdlCompanions::mixer().LoadWAV_RW(rw, 1);
        if (!chunk) Log::Error("Cannot load sound " + file + ": " + Mix_GetError());
    } else {
        Log::Error("Cannot open sound " + file + ": " + SDL_GetError());
    }
    // A failed load is cached as null too, so a missing file is tried and logged once, not at
    // every Play.
    chunks_.emplace(path, chunk);
    return chunk;
}

float MixerBackend::LengthOf(const Mix_Chunk* chunk) const {
    return bytesPerSecond_ > 0.0 ? static_cast<float>(chunk->alen / bytesPerSecond_) : 0.f;
}

int MixerBackend::ChannelOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1 : it->second.channel;
}

// Starts the voice's clip `at` seconds in on `channel` (-1: any free one); the channel, or -1.
int MixerBackend::Start(int channel, Voice& voice, float at) {
    // A voice owns at most one tail, so the old one goes before a new start; its channel is halted
    // first because it may still be reading it.
    if (voice.partial) {
        if (voice.channel >= 0) SdlCompanions::mixer().HaltChannel(voice.channel);
        SdlCompanions::mixer().FreeChunk(voice.partial);
        voice.partial = nullptr;
    }
    at = std::clamp(at, 0.f, voice.length);
    // Rounded down to a whole frame, or the stereo channels would be split mid-sample. At 176400
    // bytes a second and 4 per frame, 0.33333 s is byte 58799, cut to 58796.
    auto offset = static_cast<Uint32>(at * bytesPerSecond_) / static_cast<Uint32>(frameBytes_) *
                  static_cast<Uint32>(frameBytes_);
    int played;
    if (offset == 0) {
        played = SdlCompanions::mixer().PlayChannel(channel, voice.chunk, voice.loop ? -1 : 0);
        voice.channelLoops = voice.loop;
    } else {
        // A start at the very end backs up one frame so that the tail is not empty.
        if (offset >= voice.chunk->alen)
            offset = voice.chunk->alen - std::min<Uint32>(voice.chunk->alen, frameBytes_);
        // QuickLoad_RAW does not copy: the tail borrows the cached clip's samples.
        voice.partial = SdlCompanions::mixer().QuickLoad_RAW(voice.chunk->abuf + offset, voice.chunk->alen - offset);
        played = voice.partial ? SdlCompanions::mixer().PlayChannel(channel, voice.partial, 0) : -1;
        // The tail plays once even for a looping voice; Update then starts the whole clip.
        voice.channelLoops = false;
    }
    voice.position = at;
    return played;
}

VoiceId MixerBackend::Play(const AudioClip& clip, const VoiceStart& start) {
    if (!clip) return 0;
    Mix_Chunk* chunk = ChunkFor(clip.path);
    if (!chunk) return 0;
    Voice voice;
    voice.chunk = chunk;
    voice.length = LengthOf(chunk);
    voice.volume = start.volume;
    voice.loop = start.loop;
    voice.ignoreListenerPause = start.ignoreListenerPause;
    int channel = Start(-1, voice, start.startTime);
    // With every channel busy the pool doubles, 32, 64, 128, 256, and the start is tried once
    // more; Start frees the tail left by the first try.
    if (channel < 0 && channels_ < kMaxChannels) {
        channels_ = SdlCompanions::mixer().AllocateChannels(std::min(kMaxChannels, channels_ * 2));
        channelVoice_.resize(static_cast<size_t>(channels_), 0);
        channel = Start(-1, voice, start.startTime);
    }
    if (channel < 0) {
        if (voice.partial) SdlCompanions::mixer().FreeChunk(voice.partial);
        Log::Warning("No free sound channel for " + clip.path);
        return 0;
    }
    // The mixer hands out a channel whose sound has ended before Update noticed: that voice is over.
    ForgetChannel(channel);
    voice.channel = channel;
    // A mixer channel keeps the volume of its previous sound, and a listener pause may already be
    // on, so both are set on the new voice.
    ApplyVolume(voice);
    ApplyPause(voice);
    VoiceId id = next_++;
    channelVoice_[static_cast<size_t>(channel)] = id;
    // The map's copy takes over the tail; Voice has no destructor that would free it here.
    voices_.emplace(id, voice);
    return id;
}

void MixerBackend::ForgetChannel(int channel) {
    // Unlike Release this does not halt the channel, which already plays the new sound.
    VoiceId old = channelVoice_[static_cast<size_t>(channel)];
    if (!old) return;
    auto it = voices_.find(old);
    if (it != voices_.end()) {
        if (it->second.partial) SdlCompanions::mixer().FreeChunk(it->second.partial);
        voices_.erase(it);
    }
    channelVoice_[static_cast<size_t>(channel)] = 0;
}

// Leaves the entry in voices_; the caller erases it.
void MixerBackend::Release(Voice& voice) {
    if (voice.channel >= 0) {
        SdlCompanions::mixer().HaltChannel(voice.channel);
        channelVoice_[static_cast<size_t>(voice.channel)] = 0;
    }
    if (voice.partial) SdlCompanions::mixer().FreeChunk(voice.partial);
    voice.partial = nullptr;
}

void MixerBackend::Stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Release(it->second);
    voices_.erase(it);
}

void MixerBackend::ApplyPause(const Voice& voice) const {
    // Two independent holds: ending the listener's pause does not resume a voice that was paused
    // itself.
    bool held = voice.paused || (listenerPaused_ && !voice.ignoreListenerPause);
    if (held) {
        SdlCompanions::mixer().Pause(voice.channel);
    } else {
        SdlCompanions::mixer().Resume(voice.channel);
    }
}

void MixerBackend::ApplyVolume(const Voice& voice) const {
    // voice.volume stays unscaled, so Update can reapply it whenever gain_ changes.
    SdlCompanions::mixer().Volume(voice.channel, MixVolume(voice.volume * gain_));
}

void MixerBackend::SetPaused(VoiceId id, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.paused = paused;
    ApplyPause(it->second);
}

void MixerBackend::SetVolume(VoiceId id, float volume) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    ApplyVolume(it->second);
}

void MixerBackend::SetLoop(VoiceId id, bool loop) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.loop == loop) return;
    Voice& v = it->second;
    v.loop = loop;
    if (!v.channelLoops) return;  // a one-pass channel: Update restarts it (or not) when it ends
    if (loop) {
        // Cancels the expiry that an earlier switch to non-looping may have set.
        SdlCompanions::mixer().ExpireChannel(v.channel, -1);
    } else {
        // An endlessly looping channel cannot be told to stop looping: let it run out this pass.
        float left = v.length - std::fmod(v.position, std::max(v.length, 1e-3f));
        // A 2 s clip at 0.5 s has 1500 ms left. The minimum of 1 keeps a remainder rounded to 0 a
        // real expiry.
        SdlCompanions::mixer().ExpireChannel(v.channel, std::max(1, static_cast<int>(std::lround(left * 1000.f))));
    }
}

void MixerBackend::Seek(VoiceId id, float seconds) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    SdlCompanions::mixer().HaltChannel(v.channel);
    if (Start(v.channel, v, seconds) < 0) {
        // Stop erases the entry, so `v` must not be used after it.
        Stop(id);
        return;
    }
    ApplyVolume(v);
    ApplyPause(v);
}

bool MixerBackend::IsActive(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return false;
    // A looping voice whose tail just ended is restarted by the next Update.
    return it->second.loop || SdlCompanions::mixer().Playing(it->second.channel) != 0;
}

float MixerBackend::Position(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() || !IsActive(id) ? 0.f : it->second.position;
}

void MixerBackend::SetListenerVolume(float volume) { SdlCompanions::mixer().MasterVolume(MixVolume(volume)); }

void MixerBackend::SetListenerPaused(bool paused) {
    // Stored as well as applied, because voices started during the pause read it in ApplyPause.
    listenerPaused_ = paused;
    for (const auto& [id, voice] : voices_) ApplyPause(voice);
}

void MixerBackend::Update(float realDt) {
    // Every voice turned down by how many sound together, so that a pile-up stays within the limiter's reach.
    int sounding = 0;
    for (const auto& [id, v] : voices_) sounding += !v.paused && !(listenerPaused_ && !v.ignoreListenerPause) && v.volume > 0.f;
    // Voices that the loop below finds ended are still counted here; the next Update corrects the
    // gain.
    const float gain = MixStage::VoiceGain(sounding);
    if (gain != gain_) {
        gain_ = gain;
        for (const auto& [id, v] : voices_) ApplyVolume(v);
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // A paused channel still counts as playing, so held voices are not dropped here.
        if (SdlCompanions::mixer().Playing(v.channel) == 0) {
            // Covers both a finished tail and a loop switched on during a single pass: the whole
            // clip starts again, now looping in the channel.
            if (!v.loop || Start(v.channel, v, 0.f) < 0) {
                channelVoice_[static_cast<size_t>(v.channel)] = 0;
                if (v.partial) SdlCompanions::mixer().FreeChunk(v.partial);
                it = voices_.erase(it);
                continue;
            }
            ApplyVolume(v);
            ApplyPause(v);
        } else if (!v.paused && !(listenerPaused_ && !v.ignoreListenerPause)) {
            // With a length of 2 s, 1.99 + 0.02 wraps to 0.01 on a looping channel and stops at 2
            // on a single pass.
            v.position += realDt;
            if (v.channelLoops && v.length > 0.f) {
                v.position = std::fmod(v.position, v.length);
            } else {
                v.position = std::min(v.position, v.length);
            }
        }
        ++it;
    }
}

}  // namespace vs
