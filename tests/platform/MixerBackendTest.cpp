/*
 * Runs MixerBackend against SDL_mixer on SDL's dummy driver, so voices take up real channels
 * without a sound card. The first test goes through the installation path and expects the silent
 * backend to stay, while the fixture opens the device directly and plays WAV files it has just
 * written. Tests compare what the backend says of a voice with what SDL_mixer says of its channel.
 * Two clocks are involved: a channel plays in real time, but a voice's position advances by the
 * seconds handed to Update.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "tests/platform/PlatformTestFiles.h"
#include "tests/support/TestWorld.h"

namespace vs {
namespace {

AudioClip Clip(const std::string& path) {
    AudioClip clip;
    clip.path = path;
    return clip;
}

// Polls `done` for up to two seconds of real time; the dummy driver plays sound at its real pace.
bool WaitFor(const std::function<bool()>& done) {
    Uint32 start = SDL_GetTicks();
    while (!done()) {
        // The subtraction is unsigned, so the elapsed time stays right even if the tick counter
        // wraps between the two readings.
        if (SDL_GetTicks() - start > 2000) return false;
        SDL_Delay(5);
    }
    return true;
}

TEST(MixerDeviceTest, NoRealDeviceKeepsTheSilentBackend) {
    test::TestWorld tw;
    AudioSystem* audio = AudioSystem::Of(tw.world());
    ASSERT_NE(audio, nullptr);
    // SDL's audio is not running at all.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_FALSE(MixerBackend::InstallIfDeviceAvailable(tw.world()));
    // The dummy driver opens, but plays nothing: CI and SDL_AUDIODRIVER=dummy stay silent.
    test::EnvScope driver("SDL_AUDIODRIVER", "dummy");
    // SDL picks its driver when the subsystem starts, so the environment variable has to be set
    // before this call.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
    EXPECT_FALSE(MixerBackend::InstallIfDeviceAvailable(tw.world()));
    EXPECT_TRUE(tw.log().Contains("Audio driver 'dummy' plays nothing; sound is silent"));
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&audio->backend()), nullptr);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The driver variable is set while the members are constructed, before SetUp opens the device, and
// is put back only after TearDown. TearDown destroys the mixer first, because it still works with
// channels of the device that CloseDevice shuts.
class MixerBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        ASSERT_TRUE(MixerBackend::OpenDeviceForTesting());
        folder_.WriteWav("audio/long.wav", 22050, 1, 22050 * 3);  // 3 s
        folder_.WriteWav("audio/blip.wav", 44100, 2, 2205);       // 50 ms
        mixer_ = std::make_unique<MixerBackend>(folder_.path().string());
    }
    void TearDown() override {
        mixer_.reset();
        MixerBackend::CloseDevice();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Log::SetConsoleEnabled(true);
    }
    VoiceId Play(const char* path, float volume = 1.f, bool loop = false, float at = 0.f,
                 bool ignorePause = false) {
        VoiceStart start;
        start.volume = volume;
        start.loop = loop;
        start.startTime = at;
        start.ignoreListenerPause = ignorePause;
        return mixer_->Play(Clip(path), start);
    }

    test::TempFolder folder_{"mixer"};
    test::EnvScope driver_{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<MixerBackend> mixer_;
};

TEST_F(MixerBackendTest, VoicesGetChannelsWithTheirVolumeAndTheListenerHoldsThemAll) {
    VoiceId music = Play("audio/long.wav", 0.5f, true);
    VoiceId menu = Play("audio/long.wav", 1.f, false, 0.f, true);
    ASSERT_NE(music, 0u);
    ASSERT_NE(menu, 0u);
    int musicCh = mixer_->ChannelOf(music), menuCh = mixer_->ChannelOf(menu);
    ASSERT_GE(musicCh, 0);
    EXPECT_NE(musicCh, menuCh);
    // A volume of -1 only queries. SDL_mixer's full volume is 128, so 0.5 reads back as 64 and
    // 0.25 below as 32.
    EXPECT_EQ(Mix_Volume(musicCh, -1), 64);
    mixer_->SetVolume(music, 0.25f);
    EXPECT_EQ(Mix_Volume(musicCh, -1), 32);
    mixer_->SetVolume(music, 0.f);  // mute: silent, but still playing and keeping its time
    EXPECT_EQ(Mix_Volume(musicCh, -1), 0);
    EXPECT_TRUE(mixer_->IsActive(music));
    // The listener's volume goes to the master volume and leaves the channels' own volumes alone:
    // 0.5 * 128 = 64.
    mixer_->SetListenerVolume(0.5f);
    EXPECT_EQ(Mix_MasterVolume(-1), 64);

    mixer_->SetListenerPaused(true);
    EXPECT_EQ(Mix_Paused(musicCh), 1);
    EXPECT_EQ(Mix_Paused(menuCh), 0);  // ignoreListenerPause
    // Both voices get their own pause while the listener is still paused, so lifting the
    // listener's pause must start neither.
    mixer_->SetPaused(menu, true);
    mixer_->SetPaused(music, true);
    mixer_->SetListenerPaused(false);
    EXPECT_EQ(Mix_Paused(musicCh), 1);  // its own pause still holds it
    EXPECT_EQ(Mix_Paused(menuCh), 1);
    mixer_->SetPaused(music, false);
    EXPECT_EQ(Mix_Paused(musicCh), 0);
    EXPECT_TRUE(mixer_->IsActive(menu));  // paused voices are still active

    mixer_->Stop(music);
    EXPECT_FALSE(mixer_->IsActive(music));
    EXPECT_EQ(Mix_Playing(musicCh), 0);
    EXPECT_EQ(mixer_->Position(music), 0.f);
    // Calls on an ended voice change nothing.
    mixer_->SetVolume(music, 1.f);
    mixer_->SetPaused(music, false);
    mixer_->Seek(music, 1.f);
    EXPECT_FALSE(mixer_->IsActive(music));
    EXPECT_EQ(mixer_->activeVoiceCount(), 1);
    // The master volume belongs to the whole process, so it is put back to full for the tests that
    // follow.
    Mix_MasterVolume(MIX_MAX_VOLUME);
}

TEST_F(MixerBackendTest, PositionRunsOnRealTimeAndFollowsPausesStartTimesAndSeeks) {
    VoiceId v = Play("audio/long.wav");
    // Nothing waits here, yet the position reaches 0.5 at once: it follows Update's argument and
    // not the sound already played.
    mixer_->Update(0.5f);
    EXPECT_NEAR(mixer_->Position(v), 0.5f, 1e-4f);
    mixer_->SetPaused(v, true);
    mixer_->Update(0.5f);
    EXPECT_NEAR(mixer_->Position(v), 0.5f, 1e-4f);
    // The listener's pause begins before the voice's own pause ends, so the voice is held
    // throughout and its position must not move.
    mixer_->SetListenerPaused(true);
    mixer_->SetPaused(v, false);
    mixer_->Update(0.5f);
    EXPECT_NEAR(mixer_->Position(v), 0.5f, 1e-4f);
    mixer_->SetListenerPaused(false);
    mixer_->Seek(v, 2.f);
    EXPECT_NEAR(mixer_->Position(v), 2.f, 1e-4f);
    EXPECT_TRUE(mixer_->IsActive(v));
    mixer_->Seek(v, 99.f);  // past the end: clamped to the clip
    EXPECT_LE(mixer_->Position(v), 3.f);
    VoiceId late = Play("audio/long.wav", 1.f, false, 1.25f);
    EXPECT_NEAR(mixer_->Position(late), 1.25f, 1e-4f);
    EXPECT_TRUE(mixer_->IsActive(late));
}

TEST_F(MixerBackendTest, AShortClipEndsWhileLoopsStartOverFromTheBeginning) {
    VoiceId once = Play("audio/blip.wav");
    VoiceId loop = Play("audio/blip.wav", 1.f, true);
    VoiceId loopFromMiddle = Play("audio/blip.wav", 1.f, true, 0.03f);
    ASSERT_TRUE(once && loop && loopFromMiddle);
    int onceCh = mixer_->ChannelOf(once), tailCh = mixer_->ChannelOf(loopFromMiddle);
    // The voice begun at 0.03 s has about 20 ms of its 50 ms left. Update is not called during the
    // wait, so its channel runs dry and stays stopped until the Update below starts the next pass.
    ASSERT_TRUE(WaitFor([&] { return Mix_Playing(onceCh) == 0 && Mix_Playing(tailCh) == 0; }));
    mixer_->Update(0.1f);
    EXPECT_FALSE(mixer_->IsActive(once));
    EXPECT_TRUE(mixer_->IsActive(loop));
    EXPECT_TRUE(mixer_->IsActive(loopFromMiddle));
    EXPECT_NE(Mix_Playing(tailCh), 0);  // the whole clip again, on the same channel
    // A loop switched off plays out its pass and ends.
    mixer_->SetLoop(loop, false);
    mixer_->SetLoop(loopFromMiddle, false);
    // Update has to run inside the poll, since it is what notices that a channel has finished and
    // retires the voice.
    ASSERT_TRUE(WaitFor([&] {
        mixer_->Update(0.005f);
        return !mixer_->IsActive(loop) && !mixer_->IsActive(loopFromMiddle);
    }));
    EXPECT_EQ(mixer_->activeVoiceCount(), 0);
}

TEST_F(MixerBackendTest, ChannelsGrowWhenEveryOneIsBusy) {
    std::set<int> channels;
    // SDL_mixer starts with 8 channels, far fewer than the 80 voices here. The set drops
    // duplicates, so a size of 80 proves that no two voices were given the same channel.
    for (int i = 0; i < 80; ++i) {
        VoiceId v = Play("audio/long.wav");
        ASSERT_NE(v, 0u) << i;
        channels.insert(mixer_->ChannelOf(v));
    }
    EXPECT_EQ(channels.size(), 80u);
}

TEST_F(MixerBackendTest, AnUnreadableClipPlaysNothingAndIsReportedOnce) {
    LogCapture cap;
    folder_.Write("audio/broken.wav", "RIFF nonsense");
    EXPECT_EQ(Play("audio/broken.wav"), 0u);
    EXPECT_EQ(Play("audio/broken.wav"), 0u);
    EXPECT_EQ(Play("audio/missing.wav"), 0u);
    // Three failed plays give two errors: one for the broken file, whose second try is not
    // reported again, and one for the missing file.
    EXPECT_EQ(cap.CountLevel(LogLevel::Error), 2) << cap.Joined();
    EXPECT_EQ(mixer_->Play(AudioClip{}, VoiceStart{}), 0u);
}

}  // namespace
}  // namespace vs
