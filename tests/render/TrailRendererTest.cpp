/*
 * Flies an object through a small world and looks at the points its trail keeps. The fixture loads
 * one object whose trail lasts 0.5 s with points at least 0.1 apart; Fly moves it and steps the
 * world frame by frame. The tests then check that points expire with game time and that recording
 * stops when emitting is off or the component is disabled.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/TestWorld.h"

namespace vs {
namespace {

class TrailRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tw_.LoadText(R"({"objects": [{"name": "Tomato", "components": [
            {"type": "TrailRenderer", "time": 0.5, "minVertexDistance": 0.1}]}]})"));
        trail_ = tw_->Find("Tomato")->GetComponent<TrailRenderer>();
    }

    // Moves the object by `step` each frame.
    void Fly(int frames, Vector3 step) {
        for (int i = 0; i < frames; ++i) {
            Transform* t = tw_->Find("Tomato")->transform();
            // The move comes before the step, so the trail sees the new position in the same
            // frame.
            t->SetPosition(t->position() + step);
            tw_.Step();
        }
    }

    test::TestWorld tw_;
    TrailRenderer* trail_ = nullptr;
};

TEST_F(TrailRendererTest, KeepsOnlyTheLastTimeSecondsOfThePath) {
    Fly(60, {0.06f, 0.f, 0.f});
    float now = tw_->time().time;
    ASSERT_GT(trail_->positionCount(), 2);
    for (const auto& p : trail_->points()) EXPECT_LE(now - p.time, 0.5f + 1e-4f);
    // 0.5 s at 3.6 units/s is 1.8 units of streak, with a point kept every other frame (0.12 apart).
    EXPECT_NEAR(trail_->points().back().position.x - trail_->points().front().position.x, 1.8f, 0.13f);
    // 1.8 / 0.12 = 15 gaps, hence 16 points.
    EXPECT_NEAR(trail_->positionCount(), 16, 2);
    // The newest point sits on the object itself, so the streak never lags behind it.
    EXPECT_FLOAT_EQ(trail_->points().back().position.x, tw_->Find("Tomato")->transform()->position().x);

    Fly(40, {});  // at rest, the streak shrinks to the object
    float x = tw_->Find("Tomato")->transform()->position().x;
    ASSERT_GT(trail_->positionCount(), 0);
    for (const auto& p : trail_->points()) EXPECT_FLOAT_EQ(p.position.x, x);
}

TEST_F(TrailRendererTest, AgesOnGameTimeAndStopsRecordingWhenAskedOrSwitchedOff) {
    Fly(20, {0.05f, 0.f, 0.f});
    int count = trail_->positionCount();
    Time::SetTimeScale(0.f);
    // Two seconds are four times the trail's life, yet with game time stopped no point may expire.
    tw_.StepSeconds(2.f);
    EXPECT_EQ(trail_->positionCount(), count);
    // The time scale is global and must be restored for the steps below and for later tests.
    Time::SetTimeScale(1.f);

    trail_->emitting = false;
    Fly(10, {0.05f, 0.f, 0.f});
    // Ten frames are well under 0.5 s, so old points remain, but the last one stays where emitting
    // ended.
    EXPECT_LT(trail_->points().back().position.x, tw_->Find("Tomato")->transform()->position().x);
    tw_.StepSeconds(0.6f);
    EXPECT_EQ(trail_->positionCount(), 0);

    trail_->emitting = true;
    Fly(10, {0.05f, 0.f, 0.f});
    trail_->SetEnabled(false);  // e.g. through a portal: no streak across the jump
    // Disabling clears the points at once, without waiting for a step.
    EXPECT_EQ(trail_->positionCount(), 0);
    tw_->Find("Tomato")->transform()->SetPosition({20.f, 5.f, 0.f});
    tw_.Step();
    trail_->SetEnabled(true);
    tw_.Step();
    ASSERT_GT(trail_->positionCount(), 0);
    // The first point is the new place, so nothing joins it to the path before the jump.
    EXPECT_EQ(trail_->points().front().position, (Vector3{20.f, 5.f, 0.f}));
}

}  // namespace
}  // namespace vs
