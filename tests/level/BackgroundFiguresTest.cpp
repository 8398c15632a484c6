/*
 * Checks background figures that travel between two points and turn round at each, and a color
 * cycler that sweeps its hue back and forth. Figure tests write a small JSON scene, load it into a
 * TestWorld, advance fixed frames and read position and the sign of the x scale. The cycler needs
 * no world, since its color depends only on the time passed in.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "game/level/BackEnemyMovement.h"
#include "game/level/BackFlyMove.h"
#include "game/level/BackMovement.h"
#include "game/level/ColorCycler.h"
#include "tests/level/LevelTestKit.h"

namespace vs::test {
namespace {

std::string Figure(const char* type, float bx) {
    return std::string(R"({"objects": [
      {"id": "a", "name": "A", "tag": "PointA_egg", "position": [0, 0]},
      {"id": "b", "name": "B", "tag": "PointB_egg", "position": [)") + std::to_string(bx) + R"(, 0]},
      {"name": "Figure", "components": [{"type": ")" + type + R"(", "pointA": "#a", "pointB": "#b", "speed": 6}]}]})";
}

// Takes the point references out of the scene, leaving the flyer only the tags to find its points
// by. The erased text must match what Figure writes character for character, or find returns npos
// and erase throws.
std::string FlyFigure(float bx) {
    std::string s = Figure("BackFlyMove", bx);
    const std::string fields = R"(, "pointA": "#a", "pointB": "#b")";
    s.erase(s.find(fields), fields.size());
    return s;
}

// Steady walkers reach the far point in distance / speed and turn round there, mirrored.
TEST(BackgroundFigures, WalkersShuttleAndMirrorAtEachEnd) {
    for (bool fly : {false, true}) {
        TestWorld tw;
        tw.LoadText(fly ? FlyFigure(1.f) : Figure("BackMovement", 1.f));
        Transform* t = FindNamed(tw.world(), "Figure")->transform();
        // Speed 6 gives 0.1 per frame, so five frames cover half the distance of 1 and ten reach
        // the far point.
        tw.Step(5);
        EXPECT_NEAR(t->position().x, 0.5f, 1e-4f) << fly;
        EXPECT_EQ(t->localScale().x, 1.f);
        tw.Step(5);  // arrives at B
        EXPECT_EQ(t->localScale().x, -1.f) << fly;
        tw.Step(5);
        EXPECT_NEAR(t->position().x, 0.5f, 1e-4f) << fly;
        tw.Step(5);
        EXPECT_EQ(t->localScale().x, 1.f) << fly;
    }
}

TEST(BackgroundFigures, TheEasingFigureSlowsDownTowardsItsPoint) {
    TestWorld tw;
    tw.LoadText(Figure("BackEnemyMovement", 10.f));
    Transform* t = FindNamed(tw.world(), "Figure")->transform();
    tw.Step();
    EXPECT_NEAR(t->position().x, 1.f, 1e-4f);  // a tenth of the way at 6 x 1/60
    tw.Step();
    EXPECT_NEAR(t->position().x, 1.9f, 1e-4f);
    // Each frame leaves nine tenths of the remaining way: 10 x 0.9^44 is about 0.097, so the turn
    // comes near frame 44 of the 47 run by now.
    tw.StepSeconds(0.75f);
    EXPECT_EQ(t->localScale().x, -1.f);  // within 0.1 of B: turned
}

TEST(BackgroundFigures, CoincidingPointsFlipEveryFrame) {
    TestWorld tw;
    tw.LoadText(Figure("BackMovement", 0.f));
    Transform* t = FindNamed(tw.world(), "Figure")->transform();
    for (int i = 1; i <= 4; ++i) {
        tw.Step();
        EXPECT_EQ(t->localScale().x, i % 2 ? -1.f : 1.f);
    }
}

TEST(BackgroundFigures, TheFlyerWithoutItsTaggedPointsOnlyWarns) {
    TestWorld tw;
    tw.LoadText(R"({"objects": [{"name": "Figure", "position": [2, 2], "components": [{"type": "BackFlyMove"}]}]})");
    tw.Step(3);
    // The warning comes once per frame, so three steps log three.
    EXPECT_EQ(tw.log().Count("Points A or B are not assigned!"), 3);
    EXPECT_EQ(FindNamed(tw.world(), "Figure")->transform()->position().x, 2.f);
}

TEST(ColorCycler, PingPongsTheHueAtItsAlpha) {
    ColorCycler cycler;
    cycler.cycleSpeed = 2.f;
    struct Case {
        float time;
        Color expected;
    } cases[] = {{0.f, {1.f, 0.f, 0.f, 0.16f}},          // hue 0: red
                 {0.25f, {0.f, 1.f, 1.f, 0.16f}},        // t 0.5, hue 0.5: cyan
                 {0.75f, {0.f, 1.f, 1.f, 0.16f}},        // t 1.5: falling back through 0.5
                 {1.f, {1.f, 0.f, 0.f, 0.16f}},          // t 2: back at 0
                 {1.f / 12.f, {1.f, 1.f, 0.f, 0.16f}}};  // t 1/6: yellow
    for (const Case& c : cases) {
        Color got = cycler.ColorAt(c.time);
        EXPECT_NEAR(got.r, c.expected.r, 1e-4f) << c.time;
        EXPECT_NEAR(got.g, c.expected.g, 1e-4f) << c.time;
        EXPECT_NEAR(got.b, c.expected.b, 1e-4f) << c.time;
        EXPECT_FLOAT_EQ(got.a, c.expected.a);
    }
}

}  // namespace
}  // namespace vs::test
