/*
 * Checks two short-lived score effects: one flies to a fixed point, the other rises along its own
 * up direction while fading. Spawn builds an object with a graphic, a LastPose and the effect, and
 * the test steps frames until the effect destroys that object. LastPose copies the final state
 * into statics, which can still be read afterwards.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/progress/PopScore.h"
#include "game/progress/ScorePopup.h"
#include "tests/progress/ProgressFixture.h"

namespace vs::test {
namespace {

// Remembers where its object was, and how opaque, when it went.
class LastPose final : public Behaviour {
  public:
    static inline Vector3 position;
    static inline float alpha = -1.f;
    static inline int64_t frame = -1;
    void OnDestroy() override {
        position = transform()->position();
        if (auto* s = GetComponent<SpriteRenderer>()) alpha = s->color.a;
        if (auto* t = GetComponent<Text>()) alpha = t->color.a;
        frame = Time::frameCount();
    }
};

class ScorePopTest : public ::testing::Test {
  protected:
    ScorePopTest() { LastPose::frame = -1; }
    // The effect is added last, when the pose and the graphic it works on are already in place.
    template <class Pop, class Graphic>
    GameObject* Spawn(Vector3 at, float rotation = 0.f) {
        GameObject* go = w.tw->CreateGameObject("Pop");
        go->transform()->SetPosition(at);
        go->transform()->SetRotation(rotation);
        go->AddComponent<Graphic>();
        go->AddComponent<LastPose>();
        go->AddComponent<Pop>();
        return go;
    }
    ProgressWorld w;
};

TEST_F(ScorePopTest, PopScoreFliesFromItsDisplacedSpotToTheFixedPointInAFifthOfASecond) {
    Ref<GameObject> pop = Spawn<PopScore, SpriteRenderer>({3.f, 1.f, 0.5f});
    const int64_t created = Time::frameCount();
    w.tw.Step();
    // The path starts at the creation point plus Offset (0, 2) and a jitter of at most 0.5 in x.
    Vector3 p = pop->transform()->position();
    // A fifth of a second is 12 frames, so one frame covers 1/12 of the way: y = 3 + 9/12 = 3.75.
    // The x jitter has shrunk to 11/12 of its 0.5 by then.
    EXPECT_NEAR(p.y, 3.f + (12.f - 3.f) / 12.f, 1e-3f);
    EXPECT_NEAR(p.x, 3.f + (23.f - 3.f) / 12.f, 0.5f * 11.f / 12.f + 1e-3f);
    EXPECT_EQ(p.z, 0.5f);

    // Alive after 11 frames, gone by 13.
    w.tw.Step(10);
    EXPECT_TRUE(pop);
    w.tw.Step(2);
    EXPECT_FALSE(pop);
    EXPECT_LE(LastPose::frame - created, 13);
    EXPECT_NEAR(LastPose::position.x, 23.f, 1e-3f);
    EXPECT_NEAR(LastPose::position.y, 12.f, 1e-3f);
    EXPECT_LT(LastPose::alpha, 1.f);  // fades once within a unit of the point
}

TEST_F(ScorePopTest, ScorePopupRisesAlongItsOwnUpAndFadesForOneSecond) {
    struct Case {
        float rotation;
        Vector2 direction;
    };
    // Turned by 90 degrees, up points along negative x, so the motion must follow the rotation and
    // not world up.
    for (Case c : {Case{0.f, {0.f, 1.f}}, Case{90.f, {-1.f, 0.f}}}) {
        SCOPED_TRACE(c.rotation);
        Ref<GameObject> pop = Spawn<ScorePopup, Text>({0.f, 0.f, 0.f}, c.rotation);
        const int64_t created = Time::frameCount();
        w.tw.Step();
        Vector3 start = pop->transform()->position();
        w.tw.Step(30);  // half a second: one unit along its up
        Vector3 moved = pop->transform()->position() - start;
        EXPECT_NEAR(moved.x, c.direction.x, 1e-3f);
        EXPECT_NEAR(moved.y, c.direction.y, 1e-3f);
        float alpha = pop->GetComponent<Text>()->color.a;
        EXPECT_LT(alpha, 0.65f);
        EXPECT_GT(alpha, 0.5f);
        w.tw.Step(28);  // 0.98 s
        EXPECT_TRUE(pop);
        // 59 frames have passed before this step and 63 after it, so the end at 60 or later falls
        // in between.
        w.tw.Step(4);
        EXPECT_FALSE(pop);
        EXPECT_GE(LastPose::frame - created, 60);
    }
}

}  // namespace
}  // namespace vs::test
