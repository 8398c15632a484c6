/*
 * Reads a sound's channel count, sample rate and length from its file's headers, without decoding
 * the sound. The main Load checks the path, tries a cache, lets DataFile choose the file on disk,
 * then picks a parser by the first four bytes rather than the extension. A parser that fails gives
 * a reason, which Load puts after the clip's path. The one-argument Load logs that error and
 * returns an empty clip, while the field reader passes it to its load context.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/AssetPath.h"

namespace vs {

namespace {

// Chunks before "data" ("LIST", "fact", ...) are small; this covers every file we write with room to spare.
constexpr size_t kHeaderBytes = 65536;

// Shifting byte by byte gives the same value on any host byte order, and the unsigned char cast
// keeps bytes from 0x80 up from sign-extending. Bytes 44 AC 00 00 give 44100. There is no bounds
// check here: callers make sure that four bytes exist at `at`.
uint32_t Le32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
    return v;
}

uint16_t Le16(const std::string& s, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) |
                                 (static_cast<unsigned char>(s[at + 1]) << 8));
}

uint64_t Le64(const std::string& s, size_t at) {
    return static_cast<uint64_t>(Le32(s, at)) | (static_cast<uint64_t>(Le32(s, at + 4)) << 32);
}

// Returns at most kHeaderBytes from the start or the end; a smaller file is read whole either way.
// From the end, a 100000-byte file is read from offset 34464. Cutting the buffer to gcount makes
// an unopenable file an empty string.
std::string ReadBytes(const std::string& file, size_t fileSize, bool fromEnd) {
    std::ifstream in(file, std::ios::binary);
    if (fromEnd && fileSize > kHeaderBytes) in.seekg(static_cast<std::streamoff>(fileSize - kHeaderBytes));
    std::string bytes(kHeaderBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

}  // namespace

// The exact path wins. Failing that, "audio/coin.wav" may be served by "audio/coin.ogg"; the test
// for ".wav" is case-sensitive, so other spellings get no such second try.
std::string AudioClip::DataFile(const std::string& root, const std::string& path) {
    if (AssetPath::IsFile(root, path)) return AssetPath::Join(root, path);
    std::filesystem::path twin(path);
    if (twin.extension() != ".wav") return {};
    twin.replace_extension(".ogg");
    if (AssetPath::IsFile(root, twin.generic_string())) return AssetPath::Join(root, twin.generic_string());
    return {};
}

// The first page holds the identification header (channels, rate); the granule position of the last page is
// the stream's length in sample frames.
bool AudioClip::ParseOggVorbis(const std::string& head, const std::string& tail, AudioClip& out,
                               std::string& error) {
    if (head.size() < 27 || head.compare(0, 4, "OggS") != 0) {
        error = "not an Ogg file";
        return false;
    }
    // Byte 26 counts the page's segments and the table after it has one byte for each, so a page
    // with one segment has its packet at 28.
    const size_t packet = 27 + static_cast<unsigned char>(head[26]);
    if (head.size() < packet + 16 || head[packet] != 1 || head.compare(packet + 1, 6, "vorbis") != 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    const int channels = static_cast<unsigned char>(head[packet + 11]);
    const uint32_t rate = Le32(head, packet + 12);
    size_t last = tail.rfind("OggS");
    // "OggS" can also turn up inside sound data, so the search steps back past a match with a
    // nonzero version byte, or one too near the end to hold a granule position.
    while (last != std::string::npos && (last + 14 > tail.size() || tail[last + 4] != 0))
        last = last == 0 ? std::string::npos : tail.rfind("OggS", last - 1);
    if (channels == 0 || rate == 0 || last == std::string::npos) {
        error = "no usable Vorbis header or last page";
        return false;
    }
    const uint64_t frames = Le64(tail, last + 6);
    // samples is an int, so longer streams are refused. This also catches a granule position of
    // all ones, which marks a page on which no packet ends.
    if (frames == 0 || frames > static_cast<uint64_t>(INT32_MAX)) {
        error = "no sound data";
        return false;
    }
    out.channels = channels;
    out.frequency = static_cast<int>(rate);
    out.samples = static_cast<int>(frames);
    out.length = static_cast<float>(static_cast<double>(frames) / static_cast<double>(rate));
    return true;
}

bool AudioClip::ParseWavHeader(const std::string& head, size_t fileSize, AudioClip& out, std::string& error) {
    if (head.size() < 12 || head.compare(0, 4, "RIFF") != 0 || head.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    uint16_t channels = 0, blockAlign = 0;
    uint32_t rate = 0;
    size_t at = 12;
    while (at + 8 <= head.size()) {
        std::string id = head.substr(at, 4);
        uint32_t size = Le32(head, at + 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > head.size()) break;
            channels = Le16(head, body + 2);
            rate = Le32(head, body + 4);
            blockAlign = Le16(head, body + 12);
        } else if (id == "data") {
            if (channels == 0 || rate == 0 || blockAlign == 0) {
                error = "no usable \"fmt \" chunk before the sound data";
                return false;
            }
            size_t available = fileSize > body ? fileSize - body : 0;
            // The chunk may claim more bytes than the file holds, so the smaller count sets the
            // length.
            size_t bytes = std::min<size_t>(size, available);
            out.channels = channels;
            out.frequency = static_cast<int>(rate);
            // With 4 bytes per frame, 176400 bytes give 44100 frames, one second at 44100 Hz; a
            // partial frame at the end is dropped.
            out.samples = static_cast<int>(bytes / blockAlign);
            out.length = static_cast<float>(static_cast<double>(out.samples) / static_cast<double>(rate));
            return true;
        }
        at = body + size + (size & 1u);  // chunks are padded to an even size
    }
    error = "no sound data in the first " + std::to_string(head.size()) + " bytes";
    return false;
}

bool AudioClip::Load(const std::string& root, const std::string& path, AudioClip& out, std::string& error) {
    if (std::string problem = AssetPath::Problem(path); !problem.empty()) {
        error = "audio clip \"" + path + "\" is " + problem;
        return false;
    }
    // Headers never change while the game runs.
    static std::map<std::string, AudioClip> clips;
    // The key is the requested file, even when an .ogg serves it. Only successes are stored, so a
    // missing clip is looked for again on the next call.
    std::string file = AssetPath::Join(root, path);
    if (auto it = clips.find(file); it != clips.end()) {
        out = it->second;
        out.path = path;
        return true;
    }
    const std::string data = DataFile(root, path);
    if (data.empty()) {
        error = "audio clip \"" + path + "\" not found in the asset folder";
        return false;
    }
    // Tests the requested name, not the file found: an .ogg is reached only through a .wav path.
    std::string ext = std::filesystem::path(path).extension().string();
    if (ext != ".wav" && ext != ".WAV") {
        error = "audio clip \"" + path + "\": only .wav files are supported";
        return false;
    }
    std::error_code ec;
    size_t fileSize = static_cast<size_t>(std::filesystem::file_size(data, ec));
    const std::string head = ReadBytes(data, fileSize, false);
    AudioClip clip;
    std::string problem;
    // Without a file size, a WAV is measured by the bytes read, but an Ogg fails, since its last
    // page cannot be located.
    const bool parsed = head.compare(0, 4, "OggS") == 0
                            ? !ec && ParseOggVorbis(head, ReadBytes(data, fileSize, true), clip, problem)
                            : ParseWavHeader(head, ec ? head.size() : fileSize, clip, problem);
    if (!parsed) {
        error = "audio clip \"" + path + "\": " + (problem.empty() ? "cannot be read" : problem);
        return false;
    }
    clip.path = path;
    clips.emplace(file, clip);
    out = clip;
    return true;
}

AudioClip AudioClip::Load(const std::string& path) {
    AudioClip clip;
    std::string error;
    if (!Load(AssetPath::CurrentRoot(), path, clip, error)) {
        Log::Error(error);
        return {};
    }
    return clip;
}

// Null is valid and means no clip. On failure `out` keeps its old value.
bool FieldCodec<AudioClip>::Read(const nlohmann::json& j, AudioClip& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return true;
    }
    if (!j.is_string()) {
        ctx.Fail("expected an audio clip path like \"audio/coin.wav\", got " + DescribeJson(j));
        return false;
    }
    AudioClip clip;
    std::string error;
    if (!AudioClip::Load(AssetPath::RootOf(ctx), j.get<std::string>(), clip, error)) {
        ctx.Fail(error);
        return false;
    }
    out = clip;
    return true;
}

}  // namespace vs
