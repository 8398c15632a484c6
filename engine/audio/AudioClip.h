#pragma once

#include <string>

#include "engine/content/FieldCodec.h"

namespace vs {

// A sound file asset: a value, cheap to copy; an empty path means "no clip". Its length comes from the
// WAV header, so the headless build times sounds exactly without decoding them.
//
// Scenes name clips as .wav. An asset folder may ship a clip as its compressed twin instead (the browser
// build replaces audio/x.wav with audio/x.ogg, Ogg Vorbis); the twin is found under the .wav name and timed
// from its Ogg headers.
struct AudioClip {
    std::string path;    // relative to the asset folder, e.g. "audio/coin.wav"
    float length = 0.f;  // seconds
    int frequency = 0;   // sample frames per second
    int channels = 0;
    int samples = 0;  // sample frames

    explicit operator bool() const { return !path.empty(); }
    bool operator==(const AudioClip& o) const { return path == o.path; }

    // Reads the header of `root`/`path`; false with the problem in `error`. Only WAV files can be measured.
    // Headers are cached per file for the process. Main thread only.
    static bool Load(const std::string& root, const std::string& path, AudioClip& out, std::string& error);
    // From the current world's asset folder; logs the problem and returns an empty clip on failure.
    static AudioClip Load(const std::string& path);
    // The file holding the clip's sound: `root`/`path`, else its .ogg twin; empty when neither exists.
    static std::string DataFile(const std::string& root, const std::string& path);
    // Fills frequency, channels, samples and length from the first and the last bytes of an Ogg Vorbis file.
    static bool ParseOggVorbis(const std::string& head, const std::string& tail, AudioClip& out,
                               std::string& error);
    // Fills frequency, channels, samples and length from the first bytes of a RIFF/WAVE file. `fileSize`
    // bounds a data chunk whose header overstates it (streams written without a final size).
    static bool ParseWavHeader(const std::string& head, size_t fileSize, AudioClip& out, std::string& error);
};

// Scene files write a clip as its path ("audio/coin.wav") or null for none.
template <>
struct FieldCodec<AudioClip> {
    static bool Read(const nlohmann::json& j, AudioClip& out, LoadContext& ctx);
};

}  // namespace vs
