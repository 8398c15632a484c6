/*
 * Steps particle effects in small test scenes and checks how many particles are out, where they
 * are and how they change. An effect is written as JSON, loaded into a TestWorld and advanced by
 * fixed spans of time, which are chosen to fall just before or after a burst, a lifetime or a
 * duration ends. An effect that has stopped emitting still counts as not stopped until its last
 * particle is gone, and several tests depend on that difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/TestWorld.h"

namespace vs {
namespace {

// The fields are pasted in after the type, so they have to be JSON members separated by commas,
// with no comma at the end. The object sits at (2, 1), which the position checks below rely on.
std::string Effect(const std::string& fields) {
    return R"({"objects": [{"name": "Effect", "position": [2, 1], "components": [
        {"type": "ParticleSystem", )" +
           fields + "}]}]}";
}

ParticleSystem* EffectIn(test::TestWorld& tw) { return tw->Find("Effect")->GetComponent<ParticleSystem>(); }

TEST(ParticleSystemTest, ABurstEmitsItsCountAndEachParticleDiesAtItsLifetime) {
    test::TestWorld tw;
    ASSERT_TRUE(tw.LoadText(Effect(R"("duration": 1, "loop": false, "rateOverTime": 0, "startLifetime": 0.5,
        "startSpeed": [1, 2], "shape": {"type": "Circle", "radius": 0.2},
        "bursts": [{"time": 0, "count": 12}])")));
    ParticleSystem* ps = EffectIn(tw);
    EXPECT_TRUE(ps->isPlaying());  // playOnAwake
    tw.Step();
    EXPECT_EQ(ps->particleCount(), 12);
    for (const auto& p : ps->particles()) {
        // Positions read from outside are in world space, so the circle is measured around the
        // emitter at (2, 1) and not around the origin.
        EXPECT_LE(Vector2::Distance(p.position, {2.f, 1.f}), 0.2f + 1e-4f);
        EXPECT_GE(p.velocity.magnitude(), 1.f - 1e-4f);
        EXPECT_LE(p.velocity.magnitude(), 2.f + 1e-4f);
    }
    // Stops just short of the 0.5 s lifetime; the 0.1 s that follows goes past it, and all twelve
    // particles go together.
    tw.StepSeconds(0.45f);
    EXPECT_EQ(ps->particleCount(), 12);
    tw.StepSeconds(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());  // its one-second duration is not over yet
    // The total is now about 1.05 s, past the duration of 1. With no particles left, the effect is
    // stopped as well as no longer playing.
    tw.StepSeconds(0.5f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleSystemTest, UpperLifetimeConstantBoundsTheLastParticle) {
    // What a death effect's removal waits for: duration + startLifetime.constantMax.
    struct Case {
        const char* lifetime;
        float upper;
        bool liveJustBefore;  // with a constant lifetime the last particles are surely still out
    };
    for (const Case& c : {Case{"2", 2.f, true}, Case{"[0.25, 0.75]", 0.75f, false}}) {
        test::TestWorld tw;
        ASSERT_TRUE(tw.LoadText(
            Effect(std::string(R"("duration": 0.5, "loop": false, "rateOverTime": 40, "startLifetime": )") +
                   c.lifetime)));
        ParticleSystem* ps = EffectIn(tw);
        EXPECT_FLOAT_EQ(ps->startLifetime.constantMax, c.upper);
        // For the two cases this is 0.5 + 2 = 2.5 s and 0.5 + 0.75 = 1.25 s. A particle emitted at
        // the very end of the duration with the longest lifetime would die then.
        float removal = ps->duration + ps->startLifetime.constantMax;
        tw.StepSeconds(removal - 0.1f);
        if (c.liveJustBefore) {
            EXPECT_GT(ps->particleCount(), 0) << c.lifetime;
        }
        // Takes the clock from 0.1 s before the removal time to 0.02 s after it.
        tw.StepSeconds(0.12f);
        EXPECT_EQ(ps->particleCount(), 0) << c.lifetime;
        EXPECT_TRUE(ps->isStopped()) << c.lifetime;
    }
}

TEST(ParticleSystemTest, LoopsRepeatTheirBurstsAndRateIsCappedByMaxParticles) {
    test::TestWorld tw;
    ASSERT_TRUE(tw.LoadText(R"({"objects": [
        {"name": "Loop", "components": [{"type": "ParticleSystem", "duration": 0.5, "rateOverTime": 0,
            "startLifetime": 10, "bursts": [{"time": 0.1, "count": 5}]}]},
        {"name": "Rate", "components": [
            {"type": "ParticleSystem", "rateOverTime": 100, "startLifetime": 10}]},
        {"name": "Capped", "components": [{"type": "ParticleSystem", "rateOverTime": 100, "startLifetime": 10,
            "maxParticles": 30}]}]})"));
    auto count = [&](const char* name) {
        return tw->Find(name)->GetComponent<ParticleSystem>()->particleCount();
    };
    tw.StepSeconds(0.5f);
    // Bursts are due at 0.1 s and, one 0.5 s cycle later, at 0.6 s. The lifetime of 10 s keeps
    // every particle alive, so the counts only add up.
    EXPECT_EQ(count("Loop"), 5);
    // 100 per second for 0.5 s gives 50; the tolerance of 1 allows for where the last step falls.
    EXPECT_NEAR(count("Rate"), 50, 1);
    EXPECT_EQ(count("Capped"), 30);
    tw.StepSeconds(0.2f);  // past 0.6 s: the second cycle's burst
    EXPECT_EQ(count("Loop"), 10);
}

TEST(ParticleSystemTest, StopEndsEmissionAndLetsTheParticlesFinish) {
    test::TestWorld tw;
    ASSERT_TRUE(tw.LoadText(Effect(R"("rateOverTime": 60, "startLifetime": 0.5, "playOnAwake": false)")));
    ParticleSystem* ps = EffectIn(tw);
    tw.StepSeconds(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    tw.StepSeconds(0.3f);
    // About 60 x 0.3 = 18 particles, none of them old enough to die yet. The check below asks for
    // more than 10 to leave a margin.
    int live = ps->particleCount();
    EXPECT_GT(live, 10);
    ps->Play();  // no restart while playing
    // Stop ends the emission only. Until the last particle dies the effect is neither playing nor
    // stopped.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped());  // particles still out
    tw.Step();
    EXPECT_LE(ps->particleCount(), live);
    // Longer than the 0.5 s lifetime, so even a particle born just before Stop has died.
    tw.StepSeconds(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleSystemTest, GameTimeStopsTheEffectUnlessItRunsOnRealTime) {
    test::TestWorld tw;
    ASSERT_TRUE(tw.LoadText(R"({"objects": [
        {"name": "Game", "components": [{"type": "ParticleSystem", "rateOverTime": 0, "startLifetime": 1,
            "bursts": [{"time": 0, "count": 4}]}]},
        {"name": "Real", "components": [{"type": "ParticleSystem", "rateOverTime": 0, "startLifetime": 1,
            "useUnscaledTime": true, "bursts": [{"time": 0, "count": 4}]}]}]})"));
    // Both bursts have to go off before time is stopped. After that the game-time particles stay
    // as they are, while the others live out their one second.
    tw.Step();
    Time::SetTimeScale(0.f);
    tw.StepSeconds(2.f);
    EXPECT_EQ(tw->Find("Game")->GetComponent<ParticleSystem>()->particleCount(), 4);
    EXPECT_EQ(tw->Find("Real")->GetComponent<ParticleSystem>()->particleCount(), 0);
}

TEST(ParticleSystemTest, LifetimeModulesFadeShrinkAndGravityPulls) {
    test::TestWorld tw;
    ASSERT_TRUE(
        tw.LoadText(Effect(R"("rateOverTime": 0, "startLifetime": 1, "startSpeed": 0, "startSize": 0.4,
        "startColor": [1, 0.5, 0, 1], "gravityModifier": 1, "bursts": [{"time": 0, "count": 1}],
        "colorOverLifetime": {"end": [1, 1, 1, 0]}, "sizeOverLifetime": {"start": 1, "end": 0})")));
    tw.Step();
    // Half of the one-second lifetime: alpha falls from 1 to 0.5 and the size from 0.4 to 0.2.
    tw.StepSeconds(0.5f);
    ASSERT_EQ(EffectIn(tw)->particleCount(), 1);
    const auto& p = EffectIn(tw)->particles()[0];
    EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
    // The end colour has green 1, yet green stays at 0.5, because the colour over lifetime
    // multiplies the start colour instead of replacing it.
    EXPECT_FLOAT_EQ(p.color.g, 0.5f);
    EXPECT_NEAR(p.size, 0.2f, 0.01f);
    // The start speed is 0, so all of the velocity comes from gravity: -9.81 x 0.5 is about -4.9.
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 0.1f);
    EXPECT_LT(p.position.y, 1.f);
}

TEST(ParticleSystemTest, LocalParticlesFollowTheEmitterAndWorldOnesStay) {
    test::TestWorld tw;
    ASSERT_TRUE(tw.LoadText(R"({"objects": [
        {"name": "Local", "components": [{"type": "ParticleSystem", "rateOverTime": 0, "startSpeed": 0,
            "bursts": [{"time": 0, "count": 1}], "shape": {"type": "Point"}}]},
        {"name": "World", "components": [{"type": "ParticleSystem", "rateOverTime": 0, "startSpeed": 0,
            "simulationSpace": "World", "bursts": [{"time": 0, "count": 1}],
            "shape": {"type": "Point"}}]}]})"));
    tw.Step();
    // With no speed and a point shape, each particle sits exactly on its emitter, so any change in
    // its position comes from this move alone.
    for (const char* name : {"Local", "World"}) tw->Find(name)->transform()->SetPosition({3.f, 0.f, 0.f});
    tw.Step();
    EXPECT_FLOAT_EQ(tw->Find("Local")->GetComponent<ParticleSystem>()->particles()[0].position.x, 3.f);
    EXPECT_FLOAT_EQ(tw->Find("World")->GetComponent<ParticleSystem>()->particles()[0].position.x, 0.f);
}

TEST(ParticleSystemTest, TheSameSeedGivesTheSameParticlesWithoutTouchingTheGamesRandom) {
    auto run = [](uint32_t seed) {
        // The world's seed is the only thing that differs between runs. Equal seeds must give
        // exactly equal floats, so the lists are compared without a tolerance.
        test::TestWorld tw({}, seed);
        EXPECT_TRUE(
            tw.LoadText(Effect(R"("startSpeed": [1, 5], "startLifetime": [1, 3], "rateOverTime": 30)")));
        tw.StepSeconds(1.f);
        std::vector<float> values;
        for (const auto& p : EffectIn(tw)->particles()) {
            values.push_back(p.position.x);
            values.push_back(p.lifetime);
        }
        return values;
    };
    std::vector<float> first = run(7);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, run(7));
    EXPECT_NE(first, run(8));

    // Effects leave the game's own random numbers alone.
    auto gameDraw = [](bool withEffect) {
        test::TestWorld tw({}, 7);
        EXPECT_TRUE(tw.LoadText(withEffect ? Effect(R"("rateOverTime": 30)") : R"({"objects": []})"));
        tw.StepSeconds(0.5f);
        // Both worlds use seed 7. If the effect drew from the game's generator, this number would
        // differ between the two runs.
        return tw->random().Range(0, 1000000);
    };
    EXPECT_EQ(gameDraw(true), gameDraw(false));
}

TEST(ParticleSystemTest, SceneFieldsRejectMalformedModules) {
    struct Case {
        const char* fields;
        const char* error;
    };
    // Each case has one mistake, such as a range whose minimum is above its maximum or a misspelt
    // "cuont". The expected text is only a part of the message.
    const Case cases[] = {
        {R"("startLifetime": [3, 1])", "min <= max"},
        {R"("bursts": [{"time": 0, "cuont": 3}])", "unknown field 'cuont'"},
        {R"("shape": {"type": "Donut"})", "expected one of Point, Circle, Cone"},
        {R"("startSize": "big")", "expected a number or [min, max]"},
    };
    for (const Case& c : cases) {
        test::TestWorld tw;
        std::string error;
        // A malformed module makes the whole scene fail to load; it is not skipped or replaced by
        // defaults.
        EXPECT_FALSE(tw->scenes().LoadSceneFromText("Test", Effect(c.fields), &error)) << c.fields;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.fields << " gave: " << error;
    }
}

}  // namespace
}  // namespace vs
