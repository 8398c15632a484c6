/*
 * Checks the easing curves first as plain functions through EaseValue and then as they act inside
 * running tweens. The function tests cover values at chosen times, the ends with input past 1, and
 * the overshoot of the back curves. The tween tests step the shared fixture in 0.125 s frames, so
 * each sample falls on an exact fraction of the tween's length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"
#include "tests/tween/TweenFixture.h"

namespace vs {
namespace {

const std::vector<Ease> kAllEases = {Ease::Unset,     Ease::Linear,    Ease::InQuad,     Ease::OutQuad,
                                     Ease::InOutQuad, Ease::InBack,    Ease::OutBack,    Ease::InOutBack,
                                     Ease::InBounce,  Ease::OutBounce, Ease::InOutBounce};

// Searches the enum's name table so that failure messages can name the curve; a value missing from
// the table gives "?".
std::string Name(Ease e) {
    for (const auto& [name, value] : EnumNames<Ease>::Get()) {
        if (value == e) return name;
    }
    return "?";
}

TEST(EaseTest, CurvesMatchTheirFormulasInside) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The bounce rows derive from one another: InBounce at 0.5 is 1 - 0.765625 = 0.234375, and
    // InOutBounce at 0.25 is half of that, 0.1171875.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Unset, 0.5f, 0.75f},  // the library default is OutQuad
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0997f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InOutBounce, 0.75f, 0.8828125f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f) << Name(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneWithoutAJump) {
    for (Ease e : kAllEases) {
        EXPECT_EQ(EaseValue(e, 0.f), 0.f) << Name(e);
        EXPECT_EQ(EaseValue(e, 1.f), 1.f) << Name(e);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.f) << Name(e);
        // Close to the ends the formula itself must agree with the clamped end values.
        EXPECT_NEAR(EaseValue(e, 1e-3f), 0.f, 1e-2f) << Name(e);
        // InBack is the steepest curve here, with a slope of about 4.7, so a thousandth before the
        // end it is still about 0.0047 short, inside the 0.01 allowed.
        EXPECT_NEAR(EaseValue(e, 1.f - 1e-3f), 1.f, 1e-2f) << Name(e);
    }
}

TEST(EaseTest, BackEasesOvershootByAboutTenPercent) {
    float maxOut = 0.f, minIn = 0.f;
    for (int i = 0; i <= 1000; ++i) {
        float t = static_cast<float>(i) / 1000.f;
        maxOut = std::max(maxOut, EaseValue(Ease::OutBack, t));
        minIn = std::min(minIn, EaseValue(Ease::InBack, t));
    }
    EXPECT_GT(maxOut, 1.f);
    EXPECT_NEAR(maxOut, 1.1f, 2e-3f);
    EXPECT_NEAR(minIn, -0.1f, 2e-3f);
}

using EaseTweenTest = test::TweenFixture;

TEST_F(EaseTweenTest, ATweenWithAnyEaseLandsExactlyOnItsEndValue) {
    for (Ease e : kAllEases) {
        float value = 2.f;
        int completed = 0;
        float maxSeen = value;
        Tweens::To([&] { return value; },
                   [&](float v) {
                       value = v;
                       maxSeen = std::max(maxSeen, v);
                   },
                   7.3f, 0.5f)
            .SetEase(e)
            .OnComplete([&] { ++completed; });
        // Three frames are 0.375 s of 0.5 s. The next two pass the end, so the lambdas' references
        // to this iteration's locals are finished with before those go out of scope.
        Step(3);
        EXPECT_NE(value, 7.3f) << Name(e) << " finished early";
        Step(2);
        EXPECT_EQ(value, 7.3f) << Name(e);
        EXPECT_EQ(completed, 1) << Name(e);
        if (e == Ease::OutBack) {
            EXPECT_GT(maxSeen, 7.3f);
        }
    }
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(EaseTweenTest, ATweenWithoutAnEaseUsesOutQuad) {
    float value = 0.f;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 8.f, 1.f);
    Step(4);
    // Half way, OutQuad gives 0.75 and so 6, where a linear tween would give 4.
    EXPECT_FLOAT_EQ(value, 8.f * 0.75f);
}

}  // namespace
}  // namespace vs
