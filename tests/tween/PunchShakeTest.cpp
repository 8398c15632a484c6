/*
 * Checks the two kinds of motion that return to their origin: punches, which swing along a given
 * vector, and shakes, which wander randomly. Both must finish on the exact starting value, so the
 * ends are compared without tolerance while the path between is only held within bounds. Shakes
 * run in worlds built from a chosen seed, which makes whole paths comparable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/tween/TweenFixture.h"

namespace vs {
namespace {

// A power of two, so 32 of these frames add up to exactly 0.5 s.
constexpr float kFineDt = 1.f / 64.f;

using PunchShakeTest = test::TweenFixture;

TEST_F(PunchShakeTest, PunchScaleSwingsAroundTheStartAndEndsExactlyOnIt) {
    struct Case {
        float elasticity;
        bool swingsBelowStart;
    };
    // With elasticity 1 the scale must dip below 1.45 and with 0.5 below 1.475; with 0 it may not
    // go under the start beyond rounding.
    for (const Case& c : {Case{1.f, true}, Case{0.5f, true}, Case{0.f, false}}) {
        Transform* t = MakeObject("button");
        t->SetLocalScale({1.5f, 1.5f, 1.5f});
        Tween punch = Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.5f, 10, c.elasticity);
        float lo = 1.5f, hi = 1.5f;
        // 31 frames stop one short of the 0.5 s end, so the punch must still be active; the 32nd
        // finishes it.
        for (int i = 0; i < 31; ++i) {
            Step(1, kFineDt);
            lo = std::min(lo, t->localScale().x);
            hi = std::max(hi, t->localScale().x);
        }
        EXPECT_TRUE(punch.IsActive());
        Step(1, kFineDt);
        EXPECT_EQ(t->localScale(), Vector3(1.5f, 1.5f, 1.5f)) << "elasticity " << c.elasticity;
        EXPECT_FALSE(punch.IsActive());
        EXPECT_GT(hi, 1.5f + 0.15f);
        EXPECT_LE(hi, 1.5f + 0.2f);
        if (c.swingsBelowStart) {
            EXPECT_LT(lo, 1.5f - 0.05f * c.elasticity) << "elasticity " << c.elasticity;
        } else {
            EXPECT_GE(lo, 1.5f - 1e-6f);
        }
    }
}

TEST_F(PunchShakeTest, PunchPositionEndsWhereItStarted) {
    Transform* t = MakeObject("p", {2.f, -1.f});
    Tweens::PunchPosition(t, {0.f, 1.f}, 0.25f, 10, 1.f);
    Step(1);
    EXPECT_NE(t->localPosition().y, -1.f);
    EXPECT_EQ(t->localPosition().x, 2.f);
    Step(1);
    EXPECT_EQ(t->localPosition(), Vector3(2.f, -1.f));
}

TEST_F(PunchShakeTest, APunchInASequenceSwingsAroundWhereTheSequenceHadGot) {
    // The bonus panel: pop in, punch, stay, pop out, hide.
    Transform* panel = MakeObject("panel");
    panel->SetLocalScale({0.f, 0.f, 0.f});
    // The parts take 2, 2, 4 and 2 frames, 10 in all. The panel has scale 0 when the punch is
    // made, so the punch must read its centre when its turn comes; otherwise it would swing around
    // 0 instead of 2.
    Tweens::Sequence()
        .Append(Tweens::Scale(panel, 2.f, 0.25f).SetEase(Ease::OutBack))
        .Append(Tweens::PunchScale(panel, {0.2f, 0.2f, 0.2f}, 0.25f, 10, 0.5f))
        .AppendInterval(0.5f)
        .Append(Tweens::Scale(panel, 0.f, 0.25f).SetEase(Ease::InBack))
        .OnComplete([panel] { panel->gameObject()->SetActive(false); });
    Step(3);  // inside the punch
    EXPECT_NE(panel->localScale().x, 2.f);
    EXPECT_NEAR(panel->localScale().x, 2.f, 0.2f);
    Step(1);  // punch over, holding
    EXPECT_EQ(panel->localScale(), Vector3(2.f, 2.f, 2.f));
    Step(6);
    EXPECT_EQ(panel->localScale(), Vector3(0.f, 0.f, 0.f));
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

// A shake of a fresh object in its own seeded world, sampled every frame.
std::vector<Vector3> ShakePath(uint32_t seed, bool snapping, Vector3 start = {3.f, 4.f, 2.f}) {
    // A new world for each call restarts the random sequence from the seed, so two calls with
    // equal arguments can be compared frame by frame.
    World world(WorldOptions{"", seed});
    world.AddService<Tweens>(world);
    Transform* t = world.CreateGameObject("text")->transform();
    t->SetLocalPosition(start);
    Tweens::ShakePosition(t, 0.5f, 10.f, 10, 90.f, snapping, true);
    std::vector<Vector3> path;
    for (int i = 0; i < 32; ++i) {
        world.Frame(kFineDt);
        path.push_back(t->localPosition());
    }
    world.Frame(kFineDt);  // nothing moves once it is over
    path.push_back(t->localPosition());
    return path;
}

TEST(ShakeTest, EndsExactlyWhereItStartedAfterStayingWithinItsStrength) {
    const Vector3 start{3.f, 4.f, 2.f};
    std::vector<Vector3> path = ShakePath(1, false, start);
    // Index 31 is the 32nd frame, exactly 0.5 s in, and the last entry is the extra frame after
    // the end.
    EXPECT_EQ(path[31], start);
    EXPECT_EQ(path.back(), start);
    float farthest = 0.f, farthestLate = 0.f;
    for (size_t i = 0; i < path.size(); ++i) {
        float d = Vector3::Distance(path[i], start);
        EXPECT_LE(d, 10.f + 1e-4f) << "frame " << i;
        EXPECT_EQ(path[i].z, start.z);
        farthest = std::max(farthest, d);
        // From index 24 on, only the last quarter of the shake is left, where the fade-out must
        // have reduced the swing.
        if (i >= 24) farthestLate = std::max(farthestLate, d);
    }
    EXPECT_GT(farthest, 5.f);
    EXPECT_LT(farthestLate, farthest);  // fading out
}

TEST(ShakeTest, IsDeterministicPerSeedAndSnapsWhenAsked) {
    EXPECT_EQ(ShakePath(11, false), ShakePath(11, false));
    EXPECT_NE(ShakePath(11, false), ShakePath(12, false));
    for (const Vector3& p : ShakePath(11, true)) {
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
}

}  // namespace
}  // namespace vs
