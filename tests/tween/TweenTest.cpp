/*
 * Checks the life of a single tween: when it reads its start, how it loops, pauses, completes and
 * is killed, and what happens when its target or the service is absent. The tests make a tween
 * through the static Tweens calls, advance it with the fixture's 0.125 s frames, and compare the
 * value and the callback counts. Most values come from linear easing, so they are plain fractions
 * of the distance. Handles outlive their tweens, and using one afterwards must change nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "tests/tween/TweenFixture.h"

namespace vs {
namespace {

using TweenTest = test::TweenFixture;

TEST_F(TweenTest, DelayHoldsTheValueAndTheStartIsReadWhenTheTweenFirstMoves) {
    Transform* t = MakeObject("a", {1.f, 0.f});
    Tweens::MoveX(t, 9.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
    t->SetPosition({3.f, 2.f});  // after the tween was made: the tween must start from here
    Step(4);                     // 0.5 s: the delay has just run out
    EXPECT_EQ(t->position(), Vector3(3.f, 2.f));
    // The mean of 3 and 9 is 6; a start read when the tween was made would give 5.
    Step(4);  // 1.0 s: half way
    EXPECT_FLOAT_EQ(t->position().x, 6.f);
    EXPECT_FLOAT_EQ(t->position().y, 2.f);
    Step(4);
    EXPECT_EQ(t->position(), Vector3(9.f, 2.f));
}

TEST_F(TweenTest, LoopsRestartOrPlayBackwards) {
    struct Case {
        LoopType type;
        std::vector<float> expected;  // after every 0.25 s over three 0.5 s loops
    };
    // At 0.5 s a restarting tween already shows the start of its next loop, 0, while a yoyo shows
    // its turning point, 4. Only the last loop of the restarting tween leaves 4 standing, and the
    // seventh sample, taken after the end, must repeat it.
    const std::vector<Case> cases = {
        {LoopType::Restart, {2.f, 0.f, 2.f, 0.f, 2.f, 4.f, 4.f}},
        {LoopType::Yoyo, {2.f, 4.f, 2.f, 0.f, 2.f, 4.f, 4.f}},
    };
    for (const Case& c : cases) {
        float value = 0.f;
        int completed = 0;
        Tweens::To([&] { return value; }, [&](float v) { value = v; }, 4.f, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(3, c.type)
            .OnComplete([&] { ++completed; });
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Step(2);
            EXPECT_FLOAT_EQ(value, c.expected[i])
                << "loop type " << static_cast<int>(c.type) << " step " << i;
        }
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, AYoyoWithAnEvenLoopCountEndsOnItsStart) {
    Transform* t = MakeObject("title");
    // Two loops are one trip out and one back, so the second ends on the scale read at the start,
    // compared exactly.
    Tween pulse = Tweens::Scale(t, 1.1f, 0.25f).SetLoops(2, LoopType::Yoyo);
    Step(2);
    EXPECT_EQ(t->localScale(), Vector3(1.1f, 1.1f, 1.1f));
    Step(2);
    EXPECT_EQ(t->localScale(), Vector3(1.f, 1.f, 1.f));
    EXPECT_FALSE(pulse.IsActive());
}

TEST_F(TweenTest, IntTweensRoundHalvesToEven) {
    int shown = 0;
    std::vector<int> seen;
    // The getter returns the rounded value the setter last stored. The tween must therefore keep
    // its own start and progress; reading shown back on each frame would pile up rounding errors.
    // The setter is also called when the rounded value has not changed, hence the three 2s in a
    // row.
    Tweens::To([&] { return shown; },
               [&](int v) {
                   shown = v;
                   seen.push_back(v);
               },
               4, 1.f)
        .SetEase(Ease::Linear);
    Step(8);
    // 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 2, 2, 3, 4, 4}));
}

TEST_F(TweenTest, SingleAxisTweensOnOneObjectDoNotUndoEachOther) {
    Transform* t = MakeObject("popup", {0.f, 0.f, 5.f});
    // Both tweens write the same position for 0.5 s. Each must leave the other's axis as it
    // currently is; writing back a whole vector saved at the start would undo the other's
    // progress, and z must stay 5.
    Tweens::MoveX(t, 4.f, 0.5f);
    Tweens::MoveY(t, 10.f, 1.f);
    Step(8);
    EXPECT_EQ(t->position(), Vector3(4.f, 10.f, 5.f));
}

TEST_F(TweenTest, PerAxisScaleRotationAndRelativeMoves) {
    Transform* t = MakeObject("icon", {1.f, 1.f});
    Tweens::ScaleY(t, 1.2f, 0.25f);
    Tweens::Rotate(t, 90.f, 0.25f);
    // Relative makes the vector an offset from the start: (1, 1) plus (2, -1) is (3, 0).
    Tweens::LocalMove(t, {2.f, -1.f}, 0.25f).SetRelative();
    Step(2);
    EXPECT_EQ(t->localScale(), Vector3(1.f, 1.2f, 1.f));
    EXPECT_FLOAT_EQ(t->rotation(), 90.f);
    EXPECT_EQ(t->localPosition(), Vector3(3.f, 0.f));
}

TEST_F(TweenTest, SnappingWritesWholeCoordinates) {
    Transform* t = MakeObject("coin");
    // The last argument turns snapping on; it rounds the position written on each frame, not just
    // the final one.
    Tweens::Move(t, {10.f, 3.f}, 1.f, true).SetEase(Ease::Linear);
    Step(1);  // 1.25, 0.375 before snapping
    EXPECT_EQ(t->position(), Vector3(1.f, 0.f));
}

TEST_F(TweenTest, KillWhereItStandsLeavesTheValueMidWayAndCompleteJumpsToTheEnd) {
    struct Case {
        bool complete;
        float expected;
        int completions;
    };
    // At 0.5 s the value is 5. A plain kill leaves it there without completing, while a completing
    // kill moves it to 10 and fires OnComplete; OnKill fires once in both cases.
    for (const Case& c : {Case{false, 5.f, 0}, Case{true, 10.f, 1}}) {
        float value = 0.f;
        int completed = 0, killed = 0;
        Tween t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.f, 1.f)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { ++completed; })
                      .OnKill([&] { ++killed; });
        Step(4);
        t.Kill(c.complete);
        EXPECT_FALSE(t.IsActive());
        // Long enough for the tween to have finished by itself, so a kill that did not take hold
        // would change the value or the counts.
        Step(8);
        EXPECT_FLOAT_EQ(value, c.expected) << "complete " << c.complete;
        EXPECT_EQ(completed, c.completions);
        EXPECT_EQ(killed, 1);
    }
}

TEST_F(TweenTest, CompletingAnEndlessTweenStopsAtTheEndOfItsCurrentLoop) {
    struct Case {
        LoopType type;
        float during;  // 0.625 s in: a quarter into the second loop
        float end;
    };
    // The yoyo's second loop runs backwards, so it stands at 0.75 and the end of that loop is 0,
    // not the target value 1.
    for (const Case& c : {Case{LoopType::Restart, 0.25f, 1.f}, Case{LoopType::Yoyo, 0.75f, 0.f}}) {
        float value = 0.f;
        int completed = 0;
        Tween t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, c.type)
                      .OnComplete([&] { ++completed; });
        Step(5);
        EXPECT_FLOAT_EQ(value, c.during);
        t.Complete();
        EXPECT_FLOAT_EQ(value, c.end) << "loop type " << static_cast<int>(c.type);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, KillByTargetStopsEveryTweenOfThatObjectOnly) {
    Transform* a = MakeObject("a");
    Transform* b = MakeObject("b");
    Tween move = Tweens::Move(a, {4.f, 0.f}, 1.f);
    Tween scale = Tweens::Scale(a, 2.f, 1.f);
    // The sequence counts as a tween of a because its child animates a; killing by that target
    // takes down the whole sequence and counts it once.
    TweenSequence seq = Tweens::Sequence().AppendInterval(0.25f).Append(Tweens::LocalMoveY(a, 3.f, 1.f));
    Tween other = Tweens::Move(b, {4.f, 0.f}, 1.f);
    Step(2);
    // A GameObject stands for its components too.
    EXPECT_EQ(Tweens::Kill(a->gameObject()), 3);
    Vector3 heldAt = a->position();
    // One second more takes b's tween to its end, showing that the kill did not touch it.
    Step(8);
    EXPECT_EQ(a->position(), heldAt);
    EXPECT_FALSE(move.IsActive() || scale.IsActive() || seq.IsActive());
    EXPECT_EQ(b->position(), Vector3(4.f, 0.f));
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPausedAndGameTimeOnesWait) {
    Transform* panel = MakeObject("panel");
    Transform* block = MakeObject("block");
    Time::SetTimeScale(0.f);
    // SetUpdate(true) puts this tween on real time, so it advances by the full frame length
    // whatever the time scale.
    Tween ui = Tweens::Scale(panel, 2.f, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    Tween game = Tweens::Scale(block, 2.f, 0.5f).SetEase(Ease::Linear);
    Step(2);
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(block->localScale().x, 1.f);
    Step(2);
    EXPECT_FALSE(ui.IsActive());
    EXPECT_TRUE(game.IsActive());
    Time::SetTimeScale(0.5f);  // slow motion halves game time only
    // Four frames give 0.5 s of real time but 0.25 s of game time, half of the block's tween,
    // which had not moved while paused.
    Step(4);
    EXPECT_FLOAT_EQ(block->localScale().x, 1.5f);
}

// Records writes made after its object was destroyed.
class Holder final : public Component {
  public:
    float alpha = 1.f;
    // Points to a flag in the test, which stays readable after the component is gone. OnDestroy
    // writes through it without a check, so it must be set before the object is destroyed.
    bool* destroyed = nullptr;
    void OnDestroy() override { *destroyed = true; }
};

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedDiesQuietly) {
    bool destroyed = false;
    int writesAfterDestroy = 0, callbacks = 0;
    GameObject* go = world_.CreateGameObject("text");
    auto* holder = go->AddComponent<Holder>();
    holder->destroyed = &destroyed;
    // Passing holder as the first argument ties the tween to that component. The getter and setter
    // use the raw pointer, so the tween must stop before it dangles.
    Tween fade = Tweens::To(
                     holder, [holder] { return holder->alpha; },
                     [holder, &destroyed, &writesAfterDestroy](float v) {
                         if (destroyed)
                             ++writesAfterDestroy;  // would be a use after free
                         else
                             holder->alpha = v;
                     },
                     0.f, 1.f)
                     .OnUpdate([&] { callbacks += destroyed ? 1 : 0; })
                     .OnComplete([&] { ++callbacks; })
                     .OnKill([&] { ++callbacks; });
    Tween move = Tweens::Move(go->transform(), {5.f, 5.f}, 1.f).OnComplete([&] { ++callbacks; });
    TweenSequence seq = Tweens::Sequence()
                            .Append(Tweens::Scale(go->transform(), 3.f, 0.5f))
                            .AppendCallback([&] { ++callbacks; })
                            .OnComplete([&] { ++callbacks; });
    Step(2);
    world_.Destroy(go);
    Step(10);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(writesAfterDestroy, 0);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(fade.IsActive() || move.IsActive() || seq.IsActive());
    fade.Kill(true);  // a handle to a dead tween is inert
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, ATweenMadeInACallbackStartsAtTheNextAdvance) {
    float first = 0.f, second = 0.f;
    Tween follow;
    Tweens::To([&] { return first; }, [&](float v) { first = v; }, 1.f, 0.25f).OnComplete([&] {
        follow =
            Tweens::To([&] { return second; }, [&](float v) { second = v; }, 1.f, 0.5f).SetEase(Ease::Linear);
    });
    // The first tween completes in the second of these frames and makes the follower there. Had
    // the follower advanced in that same frame, second would already be 0.25 at the check below.
    Step(2);
    EXPECT_EQ(first, 1.f);
    EXPECT_TRUE(follow.IsActive());
    EXPECT_EQ(second, 0.f);
    Step(1);
    EXPECT_FLOAT_EQ(second, 0.25f);
}

TEST_F(TweenTest, EmptyAndFinishedHandlesAreSafeNoOps) {
    Tween empty;
    // Setters on an empty handle still return a handle, so chains need no check; the callback must
    // be dropped, as running it would fail the test.
    EXPECT_FALSE(empty.SetEase(Ease::OutBack).OnComplete([] { FAIL(); }).IsActive());
    empty.Kill(true);
    EXPECT_FALSE(Tweens::Move(nullptr, {}, 1.f).IsActive());  // a missing transform makes nothing

    float value = 0.f;
    int late = 0;
    Tween done = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.125f);
    Step(2);
    ASSERT_FALSE(done.IsActive());
    // Adding loops or a completing kill must not bring a finished tween back or fire the callback
    // attached too late.
    done.OnComplete([&] { ++late; }).SetLoops(3).Kill(true);
    done.Complete();
    Step(4);
    EXPECT_EQ(late, 0);
    EXPECT_FALSE(done.IsPlaying());
}

TEST_F(TweenTest, PauseHoldsATweenUntilPlay) {
    float value = 0.f;
    Tween t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.5f).SetEase(Ease::Linear);
    Step(1);
    t.Pause();
    Step(4);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    // 0.125 s had been played before the pause, so three frames supply the remaining 0.375 s; the
    // paused time does not count.
    Step(3);
    EXPECT_FLOAT_EQ(value, 1.f);
}

TEST_F(TweenTest, WithoutATweenServiceNothingIsMadeAndTheReasonIsLogged) {
    // This world becomes the current one that the static calls use, although the fixture's world
    // still exists and has a tween service.
    World bare;
    float value = 0.f;
    Tween t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.5f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(log_.Contains("No tween service in the current world; the tween was not made."));
}

}  // namespace
}  // namespace vs
