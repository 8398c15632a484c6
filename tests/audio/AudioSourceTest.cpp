/*
 * Checks the playback clock and the voices of audio sources inside a stepped test world. The
 * fixture writes two clips of known length, loads a one-object scene around the longer one and
 * advances time in seconds. Expected states then follow from adding up the played time and
 * comparing it with the clip length, with a margin of about 0.05 s on either side. Volumes and
 * voice counts are read from the silent backend, which stands in for a sound device.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Time.h"
#include "tests/render/TempAssets.h"
#include "tests/support/TestWorld.h"

namespace vs {
namespace {

// A one-second and a half-second clip on sources that do not start by themselves, unless a test says so.
class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        assets_.WriteWav("audio/one.wav", 22050, 1, 22050);
        // 11025 frames at 22050 Hz make 0.5 s.
        assets_.WriteWav("audio/half.wav", 22050, 1, 11025);
        Fresh();
    }
    void Fresh() {
        // The old world is destroyed before the next one is built, so two never exist together.
        // Pointers taken from an earlier Load are dead after this.
        tw_.reset();
        tw_ = std::make_unique<test::TestWorld>(assets_.root());
    }

    // Splices `fields` into the component's JSON. It must hold at least one field, since the text
    // before it ends in a comma.
    AudioSource* Load(const std::string& fields) {
        EXPECT_TRUE(tw_->LoadText(R"({"objects": [{"name": "Speaker", "components": [
            {"type": "AudioSource", "clip": "audio/one.wav", )" +
                                  fields + "}]}]}"));
        return (*tw_)->Find("Speaker")->GetComponent<AudioSource>();
    }
    AudioClip Half() { return AudioClip::Load("audio/half.wav"); }
    SilentAudioBackend& Backend() {
        // The cast to a reference throws std::bad_cast if the world runs on another backend.
        return dynamic_cast<SilentAudioBackend&>(AudioSystem::Of(tw_->world())->backend());
    }
    void Seconds(float s) { tw_->StepSeconds(s); }

    test::TempAssets assets_;
    std::unique_ptr<test::TestWorld> tw_;
};

TEST_F(AudioSourceTest, PlayingEndsWithTheClipUnlessItLoops) {
    struct Case {
        const char* fields;
        float at;
        bool playing;
    };
    // The clip lasts 1 s, so 0.9 s is inside it and 1.05 s is past it. Pitch 2 halves that to 0.5
    // s, which 0.55 s has passed, while the looping source is still going after 5 s.
    const Case cases[] = {
        {R"("playOnAwake": true)", 0.9f, true},
        {R"("playOnAwake": true)", 1.05f, false},
        {R"("playOnAwake": true, "loop": true)", 5.f, true},
        {R"("playOnAwake": false)", 0.1f, false},
        {R"("playOnAwake": true, "pitch": 2)", 0.55f, false},
    };
    for (const Case& c : cases) {
        Fresh();
        AudioSource* source = Load(c.fields);
        Seconds(c.at);
        EXPECT_EQ(source->isPlaying(), c.playing) << c.fields << " at " << c.at;
    }
}

TEST_F(AudioSourceTest, AListenerPauseHoldsSourcesThatDoNotIgnoreIt) {
    ASSERT_TRUE(tw_->LoadText(R"({"objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "audio/one.wav"}]},
        {"name": "Ad", "components": [
            {"type": "AudioSource", "clip": "audio/one.wav", "ignoreListenerPause": true}]}]})"));
    AudioSource* music = (*tw_)->Find("Music")->GetComponent<AudioSource>();
    AudioSource* ad = (*tw_)->Find("Ad")->GetComponent<AudioSource>();
    Seconds(0.5f);
    AudioListener::SetPause(true);
    Seconds(2.f);
    // A source held by the listener still counts as playing, unlike one stopped by its own
    // Pause(). The music stays at 0.5 s through the 2 s pause, while the ad source runs to its
    // end. After the pause the music reaches 0.9 s, then 1.05 s, and is over.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.5f, 0.02f);
    EXPECT_FALSE(ad->isPlaying());
    AudioListener::SetPause(false);
    Seconds(0.4f);
    EXPECT_TRUE(music->isPlaying());
    Seconds(0.15f);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, SoundRunsOnRealTimeWhateverTheTimeScale) {
    AudioSource* source = Load(R"("playOnAwake": true)");
    Time::SetTimeScale(0.f);
    Seconds(1.05f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseStopsTheClockAndUnPauseGoesOn) {
    AudioSource* source = Load(R"("playOnAwake": true)");
    Seconds(0.3f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Seconds(1.f);
    // Had the paused second counted, the clip would already be over. It goes on from 0.3 s
    // instead, and 0.75 s more takes it past its end.
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3f, 0.02f);
    Seconds(0.75f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopEndsEverything) {
    AudioSource* source = Load(R"("playOnAwake": false)");
    source->PlayOneShot(Half());
    EXPECT_TRUE(source->isPlaying());
    // The one-shot sounds without replacing the source's own clip, and isPlaying() covers it until
    // its 0.5 s are up.
    EXPECT_EQ(source->clip.path, "audio/one.wav");
    Seconds(0.45f);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.1f);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->PlayOneShot(Half());
    source->PlayOneShot(Half(), 0.5f);
    Seconds(0.1f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Backend().activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayPositionCanBeSetAndPlayStartsOver) {
    AudioSource* source = Load(R"("playOnAwake": false)");
    // A position set while stopped is where Play() begins: 0.8 s plus 0.15 s gives 0.95 s. Once
    // the clip runs out, the position is back at 0.
    source->SetTime(0.8f);
    EXPECT_FLOAT_EQ(source->time(), 0.8f);
    source->Play();
    Seconds(0.15f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.95f, 0.02f);
    Seconds(0.1f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.f);

    source->Play();
    Seconds(0.6f);
    source->Play();  // a hit sound restarts the clip it holds
    EXPECT_FLOAT_EQ(source->time(), 0.f);
    // Without the restart the clip would stand at 1.5 s and have ended; counted from the second
    // Play() it is at 0.9 s.
    Seconds(0.9f);
    EXPECT_TRUE(source->isPlaying());

    // Stop, rewind, play: what a restart of the level does to every source.
    source->Stop();
    source->SetTime(0.f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, MuteAndVolumesReachTheVoiceButTimeGoesOn) {
    AudioSource* source = Load(R"("playOnAwake": true, "loop": true, "volume": 0.8)");
    tw_->Step();
    VoiceId voice = source->voice();
    ASSERT_NE(voice, 0u);
    EXPECT_FLOAT_EQ(Backend().AudibleVolume(voice), 0.8f);
    source->volume = 0.4f;
    // Source and listener volume multiply, 0.4 * 0.5 = 0.2, and the check comes after a step has
    // passed them to the voice.
    AudioListener::SetVolume(0.5f);
    tw_->Step();
    EXPECT_FLOAT_EQ(Backend().AudibleVolume(voice), 0.2f);
    source->mute = true;
    float before = source->time();
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Backend().AudibleVolume(voice), 0.f);
    EXPECT_GT(source->time(), before);
    EXPECT_TRUE(source->isPlaying());
    source->loop = false;  // reaches the playing voice: it now ends with the clip
    Seconds(1.f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SwitchingTheObjectOffStopsItAndOnPlaysOnAwakeAgain) {
    AudioSource* source = Load(R"("playOnAwake": true)");
    Seconds(0.5f);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->PlayOneShot(Half());
    EXPECT_FALSE(source->isPlaying());
    // Play() and PlayOneShot() each log the refusal once, which makes two.
    EXPECT_EQ(tw_->log().Count("Can not play a disabled audio source ('Speaker')"), 2);
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.f);
}

TEST_F(AudioSourceTest, ClipAtPointNeedsNoObjectAndOutlivesTheScene) {
    Load(R"("playOnAwake": false)");
    AudioSource::PlayClipAtPoint(Half(), {1.f, 2.f, 0.f}, 0.7f);
    AudioSystem* audio = AudioSystem::Of(tw_->world());
    ASSERT_EQ(audio->pointVoices().size(), 1u);
    EXPECT_FLOAT_EQ(Backend().AudibleVolume(audio->pointVoices()[0]), 0.7f);
    // The voice belongs to the audio system and not to a scene object, so replacing the scene
    // leaves it running. Its 0.5 s end between the checks at 0.45 s and 0.55 s, and it then leaves
    // the list.
    Load(R"("playOnAwake": false)");  // a new scene
    Seconds(0.45f);
    EXPECT_EQ(audio->pointVoices().size(), 1u);
    Seconds(0.1f);
    EXPECT_TRUE(audio->pointVoices().empty());
}

}  // namespace
}  // namespace vs
