#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

namespace vs::test {
namespace {

double Rms(const int16_t* s, size_t n) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += static_cast<double>(s[i]) * s[i];
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

// Every music file loops without a click or a jump in loudness, and is long enough not to sound like one
// phrase over and over.
TEST(MusicTest, EveryPieceJoinsSeamlesslyAndRunsAMinuteBeforeItLoops) {
    int pieces = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VS_SOURCE_ASSETS) + "/audio")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("music_", 0) != 0) continue;
        SCOPED_TRACE(name);
        ++pieces;
        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 bytes = 0;
        ASSERT_NE(SDL_LoadWAV(entry.path().c_str(), &spec, &buffer, &bytes), nullptr) << SDL_GetError();
        ASSERT_EQ(spec.format, AUDIO_S16LSB);
        ASSERT_EQ(spec.channels, 1);
        std::vector<int16_t> s(bytes / 2);
        SDL_memcpy(s.data(), buffer, s.size() * 2);
        SDL_FreeWAV(buffer);

        EXPECT_GE(static_cast<double>(s.size()) / spec.freq, 60.0);
        int inner = 0;
        for (size_t i = 1; i < s.size(); ++i) inner = std::max(inner, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), inner) << "the seam jumps further than any step inside";
        const size_t half = static_cast<size_t>(spec.freq / 2);
        const double first = Rms(s.data(), half), last = Rms(s.data() + s.size() - half, half);
        ASSERT_GT(first, 0.0);
        EXPECT_LT(std::abs(20.0 * std::log10(last / first)), 3.0) << "last half second " << last << ", first " << first;
    }
    EXPECT_EQ(pieces, 6) << "one piece per world and one for the menus";
}

// A music source and a hit, mixed at game time. The hit is nearly silent so that the recording shows the
// music alone; it is compared with the same run without the hit.
class DuckingTest : public ::testing::Test {
  protected:
    void TearDown() override {
        AudioSystem::SetMusicVolume(1.f);
        AudioSystem::SetEffectsVolume(1.f);
    }
    // Plays the music for `seconds`, starting the hit at `hitAt` (< 0: never); the recording as 60 Hz frames.
    std::vector<int16_t> Record(float hitAt, float seconds, float hitVolume = 0.001f) {
        TestWorld tw(VS_SOURCE_ASSETS);
        auto owned = std::make_unique<SoftwareMixer>(tw->assetRoot());
        SoftwareMixer* mixer = owned.get();
        AudioSystem::Of(tw.world())->SetBackend(std::move(owned));
        EXPECT_TRUE(tw.LoadText(R"({"objects": [
            {"name": "Music", "components": [{"type": "AudioSource", "clip": "audio/music_meadow.wav",
                                              "loop": true, "music": true}]},
            {"name": "Hit", "components": [{"type": "AudioSource", "clip": "audio/stone_hit.wav",
                                            "playOnAwake": false, "volume": )" + std::to_string(hitVolume) + "}]}]}"));
        auto* hit = tw->Find("Hit")->GetComponent<AudioSource>();
        hitLength_ = hit->clip.length;
        const int frames = static_cast<int>(seconds * 60.f), hitFrame = static_cast<int>(hitAt * 60.f);
        for (int f = 0; f < frames; ++f) {
            if (f == hitFrame) hit->Play();
            tw.Step();
        }
        return mixer->recording().samples();
    }
    // Loudness of `a` over that of `b` between two times, in seconds.
    static double Ratio(const std::vector<int16_t>& a, const std::vector<int16_t>& b, float from, float to) {
        const size_t i = static_cast<size_t>(from * 44100) * 2, n = static_cast<size_t>((to - from) * 44100) * 2;
        return Rms(a.data() + i, n) / Rms(b.data() + i, n);
    }
    float hitLength_ = 0.f;
};

TEST_F(DuckingTest, MusicDipsToHalfUnderAHitAndComesBackAfterIt) {
    const std::vector<int16_t> plain = Record(-1.f, 2.f), ducked = Record(0.5f, 2.f);
    ASSERT_EQ(plain.size(), ducked.size());
    ASSERT_GT(hitLength_, 0.1f);
    EXPECT_NEAR(Ratio(ducked, plain, 0.f, 0.5f), 1.0, 0.01);
    // Within 50 ms of the hit the music is at half, and it stays there while the hit sounds.
    EXPECT_NEAR(Ratio(ducked, plain, 0.55f, 0.5f + hitLength_), 0.5, 0.03);
    const float end = 0.5f + hitLength_;
    EXPECT_LT(Ratio(ducked, plain, end + 0.1f, end + 0.2f), 0.9);  // rising, not snapped back
    EXPECT_NEAR(Ratio(ducked, plain, end + 0.45f, 2.f), 1.0, 0.01);

    AudioSystem::SetEffectsVolume(0.f);  // a hit nobody hears leaves the music alone
    EXPECT_NEAR(Ratio(Record(0.5f, 2.f), plain, 0.55f, 2.f), 1.0, 0.01);
}

TEST_F(DuckingTest, TheVolumeSlidersScaleTheirOwnSoundsOnly) {
    const std::vector<int16_t> plain = Record(-1.f, 1.f);
    AudioSystem::SetMusicVolume(0.25f);
    EXPECT_NEAR(Ratio(Record(-1.f, 1.f), plain, 0.1f, 1.f), 0.25, 0.01);
    AudioSystem::SetMusicVolume(0.f);
    const std::vector<int16_t> hitAlone = Record(0.f, 0.2f, 0.5f);
    AudioSystem::SetEffectsVolume(0.5f);
    EXPECT_NEAR(Ratio(Record(0.f, 0.2f, 0.5f), hitAlone, 0.02f, 0.15f), 0.5, 0.02);
    AudioSystem::SetMusicVolume(2.f);
    EXPECT_EQ(AudioSystem::MusicVolume(), 1.f);
    AudioSystem::SetEffectsVolume(std::nanf(""));
    EXPECT_EQ(AudioSystem::EffectsVolume(), 0.f);
}

}  // namespace
}  // namespace vs::test
