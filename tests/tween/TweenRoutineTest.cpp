/*
 * Checks how coroutines wait on tweens in a full test world, where routines and tweens advance in
 * the same frames. A waiter behaviour is given a tween, its routine is started, and the frame
 * number it notes on waking shows when the wait ended. Both completion and a kill must release the
 * wait.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

namespace vs {
namespace {

// Waits for a tween the way the end-of-level sequences do, then notes the frame it resumed in.
class TweenWaiter final : public Behaviour {
  public:
    Tween tween;
    bool direct = false;
    // -1 means the routine has not got past its wait.
    int64_t resumedFrame = -1;

    Routine Wait() {
        if (direct) {
            // Awaiting the handle itself must behave like awaiting WaitForCompletion, so the
            // timing test runs both forms.
            co_await tween;
        } else {
            co_await tween.WaitForCompletion();
        }
        resumedFrame = Time::frameCount();
    }
};

class TweenRoutineTest : public ::testing::Test {
  protected:
    TweenWaiter* MakeWaiter() { return tw_->CreateGameObject("waiter")->AddComponent<TweenWaiter>(); }
    test::TestWorld tw_;
};

// Nothing here adds the tween service, unlike in the bare tween fixture; the world must bring it
// along and advance it.
TEST_F(TweenRoutineTest, TheEngineServicesIncludeTheTweenManager) {
    ASSERT_NE(tw_->GetService<Tweens>(), nullptr);
    Transform* t = tw_->CreateGameObject("x")->transform();
    Tweens::MoveX(t, 3.f, 0.25f);
    tw_.Step(15);
    EXPECT_EQ(t->position().x, 3.f);
}

TEST_F(TweenRoutineTest, ARoutineAwaitingATweenResumesTheFrameAfterItCompletes) {
    for (bool direct : {false, true}) {
        TweenWaiter* w = MakeWaiter();
        w->direct = direct;
        Transform* text = tw_->CreateGameObject("text")->transform();
        // The game-over text: fade, scale and drop in together, then shake.
        float alpha = 0.f;
        w->tween = Tweens::Sequence()
                       .Append(Tweens::To(
                           text, [&] { return alpha; }, [&](float a) { alpha = a; }, 1.f, 0.25f))
                       .Join(Tweens::Scale(text, 1.f, 0.25f).SetEase(Ease::OutBack))
                       .Join(Tweens::LocalMoveY(text, 0.f, 0.25f).SetEase(Ease::OutBounce))
                       .Append(Tweens::ShakePosition(text, 0.25f, 10.f, 10, 90.f, false, true));
        // Wait reads tween and direct when its body runs, so both are set before it is started.
        w->StartRoutine(w->Wait());
        int64_t startFrame = Time::frameCount();
        tw_.Step(2, 0.125f);
        EXPECT_EQ(alpha, 1.f);
        tw_.Step(2, 0.125f);  // the sequence completes in this frame's tween step
        EXPECT_FALSE(w->tween.IsActive());
        EXPECT_EQ(w->resumedFrame, -1) << "direct " << direct;
        tw_.Step(1, 0.125f);
        // The sequence lasts 0.25 + 0.25 s, four frames; the routine wakes in the fifth, not in
        // the frame of completion.
        EXPECT_EQ(w->resumedFrame, startFrame + 5) << "direct " << direct;
    }
}

TEST_F(TweenRoutineTest, AKilledTweenAlsoEndsTheWait) {
    TweenWaiter* w = MakeWaiter();
    Transform* t = tw_->CreateGameObject("coin")->transform();
    w->tween = Tweens::Move(t, {5.f, 5.f}, 10.f);
    w->StartRoutine(w->Wait());
    tw_.Step(3);
    EXPECT_EQ(w->resumedFrame, -1);
    // The kill falls between frames, so the very next frame must wake the routine.
    Tweens::Kill(t);
    tw_.Step(1);
    EXPECT_NE(w->resumedFrame, -1);
}

}  // namespace
}  // namespace vs
