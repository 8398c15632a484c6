#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vs {

// The last stage of every mix, the same in the window, the browser and a recording: each voice is turned
// down by how many sound at once, so a pile-up of hits does not add up past full scale, and a soft limiter
// on the master keeps what is left below it. A lone sound passes unchanged.
namespace MixStage {

constexpr int kFrequency = 44100;
// Samples up to this level pass untouched; above it they bend smoothly towards the ceiling, 1.1 dB under
// full scale.
constexpr float kKnee = 0.7f;
constexpr float kCeiling = 0.88f;

// The gain of each voice while `voices` play at once: 1 for one or two, then falling as 1/sqrt(n/2).
float VoiceGain(int voices);
// Bends one sample into (-kCeiling, kCeiling).
float Limit(float sample);
void Limit(float* samples, size_t count);
void LimitS16(int16_t* samples, size_t count);

}  // namespace MixStage

// Interleaved 16-bit stereo at 44.1 kHz, written out as a WAV file. Main thread only.
class WavRecorder {
public:
    void Append(const int16_t* frames, size_t sampleCount) { samples_.insert(samples_.end(), frames, frames + sampleCount); }
    void AppendFloat(const float* samples, size_t count);
    size_t sampleCount() const { return samples_.size(); }
    const std::vector<int16_t>& samples() const { return samples_; }
    // False with the reason when the file cannot be written whole.
    bool Save(const std::string& path, std::string& error) const;

private:
    std::vector<int16_t> samples_;
};

}  // namespace vs
