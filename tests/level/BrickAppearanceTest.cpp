/*
 * Checks that a brick which grows in over about three seconds stays out of physics until it has
 * full size. The fixture places a plank in the air with a projectile on course through it and
 * steps one frame. Each test then looks at a different moment: the first frame, just before the
 * end of the growth, and after it, when the plank falls like any other body.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/Brick.h"
#include "game/level/BrickAppearance.h"
#include "tests/level/LevelTestKit.h"

namespace vs::test {
namespace {

// A plank in the air grows in while a projectile flies through where it stands.
class BrickAppearanceTest : public testing::Test {
  protected:
    // The projectile flies 4 units a second from x = 6 and passes through the plank between about
    // 0.55 s and 1.45 s, well inside the growth. Being kinematic, it keeps its height and speed.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(tw->templates().AddFromText("TestPuff", R"({"name": "Puff", "scale": [3, 3]})", &error))
            << error;
        tw.LoadText(std::string(R"({"objects": [)") + kScoreKeeperObject + R"(,
          {"name": "Plank", "tag": "Brick", "position": [10, 0], "scale": [1.5, 1.5], "components": [
            {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [2, 0.25]},
            {"type": "AudioSource", "playOnAwake": false},
            {"type": "Brick"}, {"type": "BrickAppearance", "particlePrefab": "@TestPuff"}]},
          {"name": "Veggie", "tag": "Bird", "position": [6, 0], "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "velocity": [4, 0]},
            {"type": "CircleCollider2D", "radius": 0.3}]}]})");
        plank = FindNamed(tw.world(), "Plank");
        tw.Step();
    }

    float PlankY() const { return plank->transform()->position().y; }
    float PlankHealth() const { return plank->GetComponent<Brick>()->Health; }

    TestWorld tw;
    GameObject* plank = nullptr;
};

// One frame into the grow-in.
TEST_F(BrickAppearanceTest, StartsFromNothingWithItsEffect) {
    EXPECT_LT(plank->transform()->localScale().x, 0.01f);
    EXPECT_FALSE(plank->GetComponent<Collider2D>()->enabled());
    EXPECT_FALSE(plank->GetComponent<Rigidbody2D>()->simulated());
    GameObject* puff = FindNamed(tw.world(), "Puff");
    ASSERT_NE(puff, nullptr);
    // The template's own scale is 3, so a scale of 1 shows that the effect's size is set when it
    // is made.
    EXPECT_EQ(puff->transform()->localScale(), Vector3(1.f, 1.f, 1.f));
    EXPECT_EQ(Vector2(puff->transform()->position()), Vector2(10.f, 0.f));
}

TEST_F(BrickAppearanceTest, NeitherCollidesNorFallsWhileGrowing) {
    tw.StepSeconds(2.9f);  // the projectile passed x = 10 at about 1 s
    EXPECT_FLOAT_EQ(PlankY(), 0.f);
    // Still the brick's starting health, so the fly-through caused no contact damage.
    EXPECT_FLOAT_EQ(PlankHealth(), 70.f);
    EXPECT_GT(FindNamed(tw.world(), "Veggie")->transform()->position().x, 16.f);
}

TEST_F(BrickAppearanceTest, OrdinaryBodyOnceGrown) {
    tw.StepSeconds(3.1f);
    EXPECT_EQ(plank->transform()->localScale(), Vector3(1.5f, 1.5f, 1.f));
    EXPECT_TRUE(plank->GetComponent<Collider2D>()->enabled());
    EXPECT_TRUE(plank->GetComponent<Rigidbody2D>()->simulated());
    // With simulation back on, gravity alone has to pull the plank down from here.
    tw.StepSeconds(0.5f);
    EXPECT_LT(PlankY(), -0.5f);
}

}  // namespace
}  // namespace vs::test
