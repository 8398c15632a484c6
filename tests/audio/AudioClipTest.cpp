/*
 * Checks how sound files are found, accepted and timed: a load gives length, channels, rate and
 * frame count, or an error text. Apart from the test over the shipped assets, each test writes
 * small files into a temporary folder and hands its root to the loader or to a test world. Scenes
 * name a .wav, although the data may come from an .ogg beside it. The last test reaches the same
 * missing-file check through scene loading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "tests/render/TempAssets.h"
#include "tests/support/TestWorld.h"

namespace vs {
namespace {

TEST(AudioClipTest, LengthComesFromTheWavHeader) {
    test::TempAssets assets;
    assets.WriteWav("audio/one.wav", 22050, 1, 22050);
    // The length is frames divided by rate, and one frame covers both channels: 11025 / 44100 =
    // 0.25 s. Counting each channel's samples would give 0.5 s.
    assets.WriteWav("audio/stereo.wav", 44100, 2, 11025, true);
    assets.Write("audio/fake.wav", "this is not a sound");
    assets.Write("audio/tune.ogg", "OggS");
    struct Case {
        const char* path;
        float length;  // < 0: fails
        const char* error;
    };
    // The refused rows fail for different reasons: wrong content under a .wav name, an .ogg named
    // directly, no file at all, and a path that climbs out of the root.
    const Case cases[] = {
        {"audio/one.wav", 1.f, ""},
        {"audio/stereo.wav", 0.25f, ""},
        {"audio/fake.wav", -1.f, "audio clip \"audio/fake.wav\": not a RIFF/WAVE file"},
        {"audio/tune.ogg", -1.f, "only .wav files are supported"},
        {"audio/none.wav", -1.f, "audio clip \"audio/none.wav\" not found in the asset folder"},
        {"../audio/one.wav", -1.f, "leaves the asset folder"},
    };
    for (const Case& c : cases) {
        AudioClip clip;
        std::string error;
        bool ok = AudioClip::Load(assets.root(), c.path, clip, error);
        EXPECT_EQ(ok, c.length >= 0.f) << c.path << ": " << error;
        if (ok) {
            EXPECT_FLOAT_EQ(clip.length, c.length) << c.path;
            EXPECT_EQ(clip.path, c.path);
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.path << " gave: " << error;
        }
    }
    AudioClip stereo;
    std::string error;
    ASSERT_TRUE(AudioClip::Load(assets.root(), "audio/stereo.wav", stereo, error));
    EXPECT_EQ(stereo.channels, 2);
    EXPECT_EQ(stereo.frequency, 44100);
    EXPECT_EQ(stereo.samples, 11025);
}

// An Ogg Vorbis file as far as the clip loader reads it: the identification page and a last page.
std::string OggVorbis(int channels, uint32_t rate, uint64_t frames) {
    // The header takes 28 bytes: mark 4, version 1, type 1, position 8, skipped 12, segment count
    // 1, segment length 1. A packet must stay below 255 bytes, because in Ogg a length of 255
    // means the packet goes on in another segment.
    auto page = [](char type, uint64_t granule, const std::string& packet) {
        std::string p = "OggS";
        p += '\0';
        p += type;
        for (int i = 0; i < 8; ++i) p += static_cast<char>((granule >> (8 * i)) & 0xff);
        p += std::string(12, '\1');  // serial, sequence, checksum: not read
        p += static_cast<char>(1);
        p += static_cast<char>(packet.size());
        return p + packet;
    };
    std::string id = "\x01vorbis";
    id += std::string(4, '\0');
    id += static_cast<char>(channels);
    for (int i = 0; i < 4; ++i) id += static_cast<char>((rate >> (8 * i)) & 0xff);
    id += std::string(14, '\0');
    // The total frame count stands on the last page. The middle page carries half of it, so a
    // reader that stopped there would report too short a clip.
    return page(2, 0, id) + page(0, frames / 2, std::string(40, 'x')) + page(4, frames, std::string(40, 'y'));
}

TEST(AudioClipTest, AMissingWavIsFoundAsItsOggTwin) {
    test::TempAssets assets;
    assets.Write("audio/tune.ogg", OggVorbis(2, 22050, 33075));
    assets.Write("audio/text.ogg", "OggS but nothing more");
    // After the 28 header bytes and the packet's type byte, bytes 29 to 34 hold "vorbis".
    // Replacing just those keeps the page layout and changes the codec name.
    assets.Write("audio/opus.ogg", OggVorbis(1, 48000, 100).replace(29, 6, "OpusHe"));
    assets.WriteWav("audio/both.wav", 22050, 1, 22050);
    // Lasts 2 s against the .wav's 1 s, so the length tells which file was read.
    assets.Write("audio/both.ogg", OggVorbis(1, 22050, 44100));

    AudioClip clip;
    std::string error;
    ASSERT_TRUE(AudioClip::Load(assets.root(), "audio/tune.wav", clip, error)) << error;
    EXPECT_EQ(clip.path, "audio/tune.wav");  // scenes keep naming the .wav
    EXPECT_EQ(clip.channels, 2);
    EXPECT_EQ(clip.frequency, 22050);
    EXPECT_EQ(clip.samples, 33075);
    EXPECT_FLOAT_EQ(clip.length, 1.5f);
    EXPECT_EQ(AudioClip::DataFile(assets.root(), "audio/tune.wav"), assets.root() + "/audio/tune.ogg");

    // The .wav itself wins over its twin.
    ASSERT_TRUE(AudioClip::Load(assets.root(), "audio/both.wav", clip, error)) << error;
    EXPECT_FLOAT_EQ(clip.length, 1.f);

    for (const char* bad : {"audio/text.wav", "audio/opus.wav"}) {
        EXPECT_FALSE(AudioClip::Load(assets.root(), bad, clip, error)) << bad;
        EXPECT_NE(error.find(std::string("audio clip \"") + bad + "\": not an Ogg"), std::string::npos) << error;
    }
    EXPECT_TRUE(AudioClip::DataFile(assets.root(), "audio/none.wav").empty());
}

TEST(AudioClipTest, EveryShippedSoundCanBeTimed) {
    std::string root = VS_SOURCE_ASSETS;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/audio", ec)) {
        std::string path = "audio/" + entry.path().filename().string();
        AudioClip clip;
        std::string error;
        ASSERT_TRUE(AudioClip::Load(root, path, clip, error)) << error;
        EXPECT_GT(clip.length, 0.f) << path;
        EXPECT_GT(clip.frequency, 0) << path;
    }
}

TEST(AudioClipTest, SceneFieldsCheckTheFileExists) {
    test::TempAssets assets;
    assets.WriteWav("audio/one.wav", 22050, 1, 22050);
    test::TestWorld tw(assets.root());
    ASSERT_TRUE(tw.LoadText(R"({"objects": [{"name": "Music", "components": [
        {"type": "AudioSource", "clip": "audio/one.wav", "playOnAwake": false}]}]})"));
    // One missing clip makes the whole scene load fail, and the message puts component and field
    // before the clip's own error.
    std::string error;
    EXPECT_FALSE(tw->scenes().LoadSceneFromText("Bad", R"({"objects": [{"name": "Music", "components": [
        {"type": "AudioSource", "clip": "audio/coin.wav"}]}]})",
                                                &error));
    EXPECT_NE(error.find("component 'AudioSource', field 'clip': audio clip \"audio/coin.wav\" not found"),
              std::string::npos)
        << error;
}

}  // namespace
}  // namespace vs
