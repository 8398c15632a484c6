/*
 * Shapes the final mix and stores recordings of it. VoiceGain and Limit are pure functions that
 * keep no state between calls, while WavRecorder gathers 16-bit samples in memory until Save
 * writes them behind a 44-byte header.
 */
#include "engine/audio/MixStage.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vs {

namespace MixStage {

// Eight voices give sqrt(2/8) = 0.5 each.
float VoiceGain(int voices) { return voices <= 2 ? 1.f : std::sqrt(2.f / static_cast<float>(voices)); }

float Limit(float sample) {
    const float level = std::fabs(sample);
    if (level <= kKnee) return sample;
    const float room = kCeiling - kKnee;
    // tanh starts with slope 1, so the curve leaves the knee without a kink. A sample of 1.0 gives
    // 0.7 + 0.18 * tanh(0.3 / 0.18), about 0.87.
    const float bent = kKnee + room * std::tanh((level - kKnee) / room);
    return sample < 0.f ? -bent : bent;
}

void Limit(float* samples, size_t count) {
    for (size_t i = 0; i < count; ++i) samples[i] = Limit(samples[i]);
}

void LimitS16(int16_t* samples, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        float s = Limit(static_cast<float>(samples[i]) / 32768.f);
        samples[i] = static_cast<int16_t>(std::lround(s * 32767.f));
    }
}

}  // namespace MixStage

void WavRecorder::AppendFloat(const float* samples, size_t count) {
    samples_.reserve(samples_.size() + count);
    for (size_t i = 0; i < count; ++i) {
        // Without the clamp, a sample past full scale would not fit int16_t; 2.0 is stored as
        // 32767.
        float s = std::clamp(samples[i], -1.f, 1.f);
        samples_.push_back(static_cast<int16_t>(std::lround(s * 32767.f)));
    }
}

namespace {

// Low byte first whatever the host's order: 44100 (0xAC44) becomes 44 AC 00 00.
void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

bool WavRecorder::Save(const std::string& path, std::string& error) const {
    const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * sizeof(int16_t));
    std::string header;
    header += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: one second of sound is 176400 data bytes, so
    // 176436 here.
    Put32(header, 36 + dataBytes);
    header += "WAVEfmt ";
    Put32(header, 16);
    Put16(header, 1);  // PCM
    Put16(header, 2);
    Put32(header, MixStage::kFrequency);
    Put32(header, MixStage::kFrequency * 4);
    Put16(header, 4);
    Put16(header, 16);
    header += "data";
    Put32(header, dataBytes);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // Little-endian on every platform the game builds for, as WAV wants it.
    bool ok = std::fwrite(header.data(), 1, header.size(), f) == header.size() &&
              (samples_.empty() || std::fwrite(samples_.data(), sizeof(int16_t), samples_.size(), f) == samples_.size());
    // The flush stands before `&& ok` so that it runs even after a short write; buffered data may
    // fail only here or at the close.
    ok = std::fflush(f) == 0 && ok;
    if (std::fclose(f) != 0) ok = false;
    if (!ok) error = "cannot write " + path + ": " + std::strerror(errno);
    return ok;
}

}  // namespace vs
