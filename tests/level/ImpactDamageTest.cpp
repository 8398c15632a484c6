#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/audio/AudioSource.h"
#include "game/level/Brick.h"
#include "game/level/Farmitems.h"
#include "game/level/Pig.h"
#include "tests/level/LevelTestKit.h"

namespace vs::test {
namespace {

// A mass-1 ball flying into a resting target under real physics: the damage must come from the ball's speed
// at impact, not from what is left of it once the step has resolved the hit.
struct ImpactCase {
    const char* target;  // "Pig", "Brick" or "Farmitems"
    float speed;
    float expectedLoss;  // < 0: the hit must take all the health
    bool hitSound;
};

std::ostream& operator<<(std::ostream& os, const ImpactCase& c) { return os << c.target << " at " << c.speed; }

class ImpactDamageTest : public ::testing::TestWithParam<ImpactCase> {};

float HealthOf(GameObject* target) {
    if (auto* p = target->GetComponent<Pig>()) return p->Health;
    if (auto* b = target->GetComponent<Brick>()) return b->Health;
    if (auto* f = target->GetComponent<Farmitems>()) return f->Health;
    return -1.f;
}

TEST_P(ImpactDamageTest, DamageComesFromTheSpeedAtImpact) {
    const ImpactCase& c = GetParam();
    TestWorld tw;
    AddPopupTemplate(tw);
    std::string error;
    ASSERT_TRUE(tw->templates().AddFromText("TestLowHealth", R"({"name": "LowHealth"})", &error)) << error;
    std::string fields = std::string(c.target) == "Pig"
                             ? R"("ScoreTextPrefab": "@TestPopup", "SpriteShownWhenHurt": "sprites/pig_hurt.svg")"
                             : R"("ScoreTextPrefab": "@TestPopup")";
    if (std::string(c.target) == "Farmitems") fields += R"(, "lowHealthPrefab": "@TestLowHealth")";
    ASSERT_TRUE(tw.LoadText(std::string(R"({"objects": [)") + kScoreKeeperObject + R"(,
      {"name": "Target", "position": [0, 0], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [1, 1]},
        {"type": "SpriteRenderer", "sprite": "sprites/crate.svg"},
        {"type": "AudioSource", "clip": "audio/pig_hit.wav", "playOnAwake": false},
        {"type": ")" + c.target + R"(", )" + fields + R"(}]},
      {"name": "Ball", "position": [-0.62, 0], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0, "mass": 1, "bullet": true},
        {"type": "CircleCollider2D", "radius": 0.1, "sharedMaterial": {"friction": 0, "bounciness": 0}}]}]})"));
    GameObject* target = tw->Find("Target");
    auto* ball = tw->Find("Ball")->GetComponent<Rigidbody2D>();
    ASSERT_FLOAT_EQ(ball->mass(), 1.f);
    tw.Step();  // set-up
    const float before = HealthOf(target);
    auto* sound = target->GetComponent<AudioSource>();
    ball->SetVelocity({c.speed, 0.f});
    // A small gap: the contact begins in a later step, while the ball flies at full speed (a bullet, so the
    // fastest case cannot tunnel through).
    bool heard = false;
    for (int i = 0; i < 30 && FindNamed(tw.world(), "Target") && HealthOf(target) == before; ++i) {
        tw.Step();
        heard = heard || (FindNamed(tw.world(), "Target") && sound->isPlaying());
    }
    if (c.expectedLoss < 0.f) {
        EXPECT_EQ(FindNamed(tw.world(), "Target"), nullptr) << "one hit must spend all " << before;
        EXPECT_EQ(FindNamed(tw.world(), "LowHealth"), nullptr) << "a hit below 0 leaves no low-health object";
        return;
    }
    ASSERT_NE(FindNamed(tw.world(), "Target"), nullptr);
    EXPECT_NEAR(before - HealthOf(target), c.expectedLoss, c.expectedLoss * 0.01f);
    EXPECT_EQ(heard, c.hitSound);
}

INSTANTIATE_TEST_SUITE_P(RealBodies, ImpactDamageTest,
                         ::testing::Values(ImpactCase{"Pig", 5.f, 100.f, true},
                                           ImpactCase{"Pig", 0.5f, 10.f, true},
                                           ImpactCase{"Pig", 0.4f, 8.f, false},
                                           ImpactCase{"Brick", 5.f, 50.f, true},
                                           ImpactCase{"Farmitems", 25.f, 250.f, false},
                                           ImpactCase{"Farmitems", 60.f, -1.f, false}));

}  // namespace
}  // namespace vs::test
