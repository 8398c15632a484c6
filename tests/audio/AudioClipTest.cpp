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
    assets.WriteWav("audio/stereo.wav", 44100, 2, 11025, true);
    assets.Write("audio/fake.wav", "this is not a sound");
    assets.Write("audio/tune.ogg", "OggS");
    struct Case {
        const char* path;
        float length;  // < 0: fails
        const char* error;
    };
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
