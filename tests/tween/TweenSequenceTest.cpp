/*
 * Checks how sequences lay child tweens, gaps and callbacks on one timeline, and how loops,
 * easing, delay and nesting act on that timeline as a whole. The tests build a sequence, step it
 * in 0.125 s frames and compare the animated value with one worked out by hand for that time.
 * Children must be added before the sequence first advances; from then on it is locked and
 * controls them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/tween/TweenFixture.h"

namespace vs {
namespace {

using TweenSequenceTest = test::TweenFixture;

TEST_F(TweenSequenceTest, IntervalAndYoyoLoopGiveTheRightValueAtEachTime) {
    Transform* t = MakeObject("s");
    int marks = 0, completed = 0;
    // One pass is a 1 s move, a 0.5 s hold, the callback at 1.5 s and another 1 s move, 2.5 s in
    // all. On the way back, 3 s stands for 2 s of the timeline, where x is 15.
    TweenSequence seq = Tweens::Sequence()
                            .Append(Tweens::LocalMoveX(t, 10.f, 1.f).SetEase(Ease::Linear))
                            .AppendInterval(0.5f)
                            .AppendCallback([&] { ++marks; })
                            .Append(Tweens::LocalMoveX(t, 20.f, 1.f).SetEase(Ease::Linear))
                            .SetLoops(2, LoopType::Yoyo)
                            .OnComplete([&] { ++completed; });
    struct Sample {
        float time;
        float x;
        int marks;
    };
    // Forward over 2.5 s, then the same timeline backwards; callbacks fire on the forward pass only.
    const std::vector<Sample> samples = {{0.5f, 5.f, 0},   {1.25f, 10.f, 0}, {1.5f, 10.f, 1},
                                         {2.f, 15.f, 1},   {2.5f, 20.f, 1},  {3.f, 15.f, 1},
                                         {3.75f, 10.f, 1}, {4.5f, 5.f, 1},   {5.f, 0.f, 1}};
    float now = 0.f;
    for (const Sample& s : samples) {
        // The sample times are multiples of 0.125, so the division is exact and the cast loses
        // nothing; 0.5 to 1.25 s is 6 frames.
        Step(static_cast<int>((s.time - now) / kDt));
        now = s.time;
        EXPECT_FLOAT_EQ(t->localPosition().x, s.x) << "at " << s.time;
        EXPECT_EQ(marks, s.marks) << "at " << s.time;
    }
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, JoinInsertAndPrependPlaceChildrenAndLaterOnesStartFromWhatEarlierOnesLeft) {
    Transform* t = MakeObject("panel");
    int completed = 0;
    // The prepended interval shifts the rest by 0.5 s: the first scale runs from 0.5 to 1.5 s, y
    // from 0.5 to 1 s, x from 0.75 to 1.25 s and the second scale from 1.5 to 2.5 s. That last one
    // must start from 2, not from the 1 the panel had when the tween was made.
    Tweens::Sequence()
        .Append(Tweens::Scale(t, 2.f, 1.f).SetEase(Ease::Linear))
        .Join(Tweens::LocalMoveY(t, 4.f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::Scale(t, 0.f, 1.f).SetEase(Ease::Linear))
        .Insert(0.25f, Tweens::LocalMoveX(t, 3.f, 0.5f).SetEase(Ease::Linear))
        .PrependInterval(0.5f)
        .OnComplete([&] { ++completed; });
    struct Sample {
        float time;
        float scale;
        Vector3 position;
    };
    const std::vector<Sample> samples = {
        {0.5f, 1.f, {0.f, 0.f}}, {0.75f, 1.25f, {0.f, 2.f}}, {1.f, 1.5f, {1.5f, 4.f}},
        {1.5f, 2.f, {3.f, 4.f}}, {2.f, 1.f, {3.f, 4.f}},     {2.5f, 0.f, {3.f, 4.f}},
    };
    float now = 0.f;
    for (const Sample& s : samples) {
        Step(static_cast<int>((s.time - now) / kDt));
        now = s.time;
        EXPECT_FLOAT_EQ(t->localScale().y, s.scale) << "at " << s.time;
        EXPECT_FLOAT_EQ(t->localPosition().x, s.position.x) << "at " << s.time;
        EXPECT_FLOAT_EQ(t->localPosition().y, s.position.y) << "at " << s.time;
    }
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenSequenceTest, AnEndlessRestartingPulseCanBeKilledWhereItStands) {
    Transform* icon = MakeObject("icon");
    TweenSequence pulse = Tweens::Sequence()
                              .Append(Tweens::ScaleY(icon, 1.2f, 0.25f).SetEase(Ease::OutQuad))
                              .Append(Tweens::ScaleY(icon, 1.f, 0.25f).SetEase(Ease::InQuad))
                              .SetLoops(-1, LoopType::Restart);
    Step(4);  // 0.5 s: one loop done, the next one starts from the bottom
    EXPECT_FLOAT_EQ(icon->localScale().y, 1.f);
    Step(6);  // 1.25 s: top of the third loop
    EXPECT_FLOAT_EQ(icon->localScale().y, 1.2f);
    // The way down covers 0.2, of which InQuad has done a quarter: 1.2 - 0.05 = 1.15.
    Step(1);  // half way down: InQuad at 0.5
    EXPECT_FLOAT_EQ(icon->localScale().y, 1.15f);
    EXPECT_TRUE(pulse.IsActive());
    pulse.Kill();
    Step(4);
    EXPECT_FLOAT_EQ(icon->localScale().y, 1.15f);
    EXPECT_FALSE(pulse.IsActive());
}

TEST_F(TweenSequenceTest, EaseAndDelayApplyToTheWholeTimeline) {
    float value = 0.f;
    // The child is linear so that only the sequence's own ease shapes the result: half way,
    // OutQuad gives 0.75 and the value is 7.5.
    Tweens::Sequence()
        .Append(
            Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.f, 1.f).SetEase(Ease::Linear))
        .SetEase(Ease::OutQuad)
        .SetDelay(0.25f);
    Step(2);
    EXPECT_EQ(value, 0.f);
    Step(4);  // 0.5 s into the timeline
    EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(TweenSequenceTest, RestartingLoopsFireCallbacksEveryLoopAndCompleteOnce) {
    float value = 0.f;
    int first = 0, last = 0, completed = 0;
    Tweens::Sequence()
        .AppendCallback([&] { ++first; })
        .Append(Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.25f))
        .AppendCallback([&] { ++last; })
        .SetLoops(3)
        .OnComplete([&] { ++completed; });
    // A callback at time zero must fire in the first frame.
    Step(1);
    EXPECT_EQ(first, 1);
    // Three loops need only 6 frames. At a loop boundary the closing callback of one loop and the
    // opening callback of the next are due at the same moment, and neither may be lost or
    // repeated.
    Step(10);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(value, 1.f);
}

TEST_F(TweenSequenceTest, SequencesNestAndLoopInsideAnother) {
    Transform* t = MakeObject("n");
    TweenSequence inner = Tweens::Sequence()
                              .Append(Tweens::LocalMoveX(t, 1.f, 0.25f).SetEase(Ease::Linear))
                              .SetLoops(2, LoopType::Yoyo);
    // The inner sequence goes to 1 and back within 0.5 s, both loops counting towards its length,
    // so the outer move starts from 0 and is at 2.5 after 0.75 s.
    Tweens::Sequence().Append(inner).Append(Tweens::LocalMoveX(t, 5.f, 0.5f).SetEase(Ease::Linear));
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        Step(2);
        xs.push_back(t->localPosition().x);
    }
    EXPECT_EQ(xs, (std::vector<float>{1.f, 0.f, 2.5f, 5.f}));
}

TEST_F(TweenSequenceTest, OnlyFreshTweensGoInAndAStartedSequenceIsLocked) {
    float a = 0.f, b = 0.f;
    Tween playing = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.f, 1.f);
    // One frame is enough for the tween to count as started, which makes the sequence refuse it.
    Step(1);
    TweenSequence seq = Tweens::Sequence().AppendInterval(1.f).Append(playing);
    EXPECT_TRUE(
        log_.Contains("Only a tween that has not started can be added to a sequence; it was left out."));
    Tween nested = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.f, 0.25f);
    seq.Append(nested);
    Step(1);
    // Had this interval been accepted, the sequence would last 2.25 s and still be active at the
    // last check instead of ending at 1.25 s.
    seq.AppendInterval(1.f);
    EXPECT_TRUE(
        log_.Contains("A sequence cannot be changed once it has started; the addition was left out."));
    // Killing a child alone is refused with a log message, and the child stays active until its
    // sequence ends.
    nested.Kill();
    EXPECT_TRUE(log_.Contains("A tween inside a sequence is controlled by its sequence; Kill ignored."));
    EXPECT_TRUE(nested.IsActive());
    Step(8);  // 1.125 s into the sequence: past its interval, so the nested tween is under way
    EXPECT_GT(b, 0.f);
    EXPECT_LT(b, 1.f);
    EXPECT_EQ(a, 1.f);  // the refused tween played on its own
    Step(1);
    EXPECT_EQ(b, 1.f);
    EXPECT_FALSE(nested.IsActive());
    EXPECT_FALSE(seq.IsActive());
}

}  // namespace
}  // namespace vs
