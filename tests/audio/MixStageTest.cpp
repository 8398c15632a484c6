/*
 * Checks the audio mix from single samples up to whole levels. The first test calls the limiter
 * and voice gain directly; the later ones play sounds through a SoftwareMixer and measure what it
 * recorded. The recording holds 16-bit samples for two interleaved channels at 44100 Hz, so
 * turning a time into an index takes a factor of 2.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixStage.h"
#include "engine/audio/SoftwareMixer.h"
#include "game/match/ReplayDriver.h"
#include "tests/support/TestWorld.h"

namespace vs::test {
namespace {

TEST(MixStageTest, TheLimiterPassesQuietSamplesAndBendsLoudOnesBelowItsCeiling) {
    struct Case {
        float in, low, high;
    } cases[] = {{0.f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f}, {0.7f, 0.7f, 0.7f}, {0.8f, 0.78f, 0.8f},
                 {1.f, 0.84f, 0.88f}, {4.f, 0.87f, 0.88f}, {-1.f, -0.88f, -0.84f}};
    // Up to 0.7 low equals high, so those samples must come back unchanged. Above that a band is
    // enough, and even an input of 4 may not leave it above 0.88.
    for (const Case& c : cases) {
        float out = MixStage::Limit(c.in);
        EXPECT_GE(out, c.low) << c.in;
        EXPECT_LE(out, c.high) << c.in;
    }
    // Walks from 0 to 3 in steps of 0.01: a louder sample must not come out quieter than a softer
    // one, or the limiter would fold the wave over.
    float previous = 0.f;
    for (float x = 0.f; x < 3.f; x += 0.01f) {
        EXPECT_GE(MixStage::Limit(x), previous);
        previous = MixStage::Limit(x);
    }
    EXPECT_LE(MixStage::Limit(1e9f), MixStage::kCeiling);
    // Both ends of the 16-bit range and one quiet sample; 29000 is about 0.885 of full scale.
    int16_t loud[] = {32767, -32768, 1000};
    MixStage::LimitS16(loud, 3);
    EXPECT_LT(loud[0], 29000);
    EXPECT_GT(loud[1], -29000);
    EXPECT_EQ(loud[2], 1000);
    EXPECT_EQ(MixStage::VoiceGain(1), 1.f);
    EXPECT_EQ(MixStage::VoiceGain(2), 1.f);
    EXPECT_LT(MixStage::VoiceGain(8), MixStage::VoiceGain(3));
}

float Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    // A window past the end is cut short, and an empty one gives 0 instead of dividing by zero.
    to = std::min(to, s.size());
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)) / 32768.0) : 0.f;
}

// One sound alone comes out as loud as the file holds it.
TEST(MixStageTest, ALoneHitSoundsAsLoudAsItsFile) {
    TestWorld tw(VS_SOURCE_ASSETS);
    SoftwareMixer mixer(tw->assetRoot());
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(AudioClip::Load(tw->assetRoot(), "audio/stone_hit.wav", clip, error)) << error;
    mixer.Play(clip, {});
    for (int i = 0; i < 30; ++i) mixer.Update(1.f / 60.f);
    EXPECT_EQ(mixer.activeVoiceCount(), 0);  // a 0.3 s clip is over after half a second
    const auto& s = mixer.recording().samples();
    // 30 steps of 1/60 s make 22050 frames of two samples each.
    ASSERT_EQ(s.size(), 2u * 22050u);
    int peak = 0;
    for (int16_t x : s) peak = std::max(peak, std::abs(static_cast<int>(x)));
    EXPECT_GT(peak, static_cast<int>(0.76f * 32768));  // the file peaks at 0.8
    EXPECT_GT(Rms(s, 0, static_cast<size_t>(0.3 * 44100 * 2)), 0.15f);  // and holds 0.159 of RMS
}

// The busiest levels, played by their replays into a recording: nothing reaches full scale or -1 dBFS, the
// throws can be heard, and a replay gives the same sound every time.
TEST(MixStageTest, TheBusiestReplaysNeverClipAndSoundTheSameEachTime) {
    for (const char* level : {"Level 5", "Level 10", "Level 25"}) {
        SCOPED_TRACE(level);
        std::vector<int16_t> first;
        for (int run = 0; run < 2; ++run) {
            TestWorld tw(VS_SOURCE_ASSETS);
            auto owned = std::make_unique<SoftwareMixer>(tw->assetRoot());
            // Ownership moves to the AudioSystem below, so this plain pointer is kept to reach the
            // recording while tw lives.
            SoftwareMixer* mixer = owned.get();
            AudioSystem::Of(tw.world())->SetBackend(std::move(owned));
            Replay replay;
            std::string error;
            ASSERT_TRUE(Replay::Load(tw->assetRoot() + "/replays/" + level + ".json", replay, error)) << error;
            ASSERT_TRUE(tw.Load(level));
            ReplayDriver driver(tw.world());
            ASSERT_TRUE(driver.WaitForThrowable(1200));
            driver.Throw(replay.pulls[0].pull);
            // One game frame is 735 sound frames, so a release at game frame 120 lies at sample
            // 176400. It is worked out before Play moves the frame count on.
            const size_t released = static_cast<size_t>(driver.frames()) * 44100 / 60 * 2;
            driver.Play({replay.pulls.begin() + 1, replay.pulls.end()});
            const auto& s = mixer->recording().samples();
            ASSERT_GT(s.size(), released + 44100);
            int peak = 0, clipped = 0;
            for (int16_t x : s) {
                peak = std::max(peak, std::abs(static_cast<int>(x)));
                clipped += x >= 32767 || x <= -32767;
            }
            EXPECT_EQ(clipped, 0);
            // -1 dBFS is a peak of about 29204.
            EXPECT_LT(20.0 * std::log10(peak / 32768.0), -1.0);
            EXPECT_GT(Rms(s, released, released + 44100), 0.02f) << "the second after the first release is silent";
            if (run == 0) first = s;
            else EXPECT_TRUE(first == s) << "two runs of the replay sound different";
        }
    }
}

}  // namespace
}  // namespace vs::test
