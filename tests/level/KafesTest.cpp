#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/Kafes.h"
#include "tests/level/LevelTestKit.h"

namespace vs::test {
namespace {

// One layer: the break trigger leads to a 0.75 s state.
constexpr const char* kOneLayerCage = R"({"parameters": {"Destruction": "trigger"},
  "layers": [{"name": "Base Layer", "states": [{"name": "idle", "length": 2}, {"name": "break", "length": 0.75,
    "loop": false}], "transitions": [{"from": "Any State", "to": "break", "when": [{"trigger": "Destruction"}]}]}]})";

// Eleven layers; the one at index 10 plays a 0.3 s state.
std::string ElevenLayerCage() {
    std::string layers;
    for (int i = 0; i < 11; ++i) {
        const char* length = i == 10 ? "0.3" : "2";
        layers += std::string(i ? "," : "") + R"({"name": "L)" + std::to_string(i) +
                  R"(", "states": [{"name": "s", "length": )" + length + "}]}";
    }
    return R"({"parameters": {"Destruction": "trigger"}, "layers": [)" + layers + "]}";
}

struct CageBreak {
    const char* name;
    std::string controller;  // empty: the cage has no animator
    float wait;
};

void PrintTo(const CageBreak& c, std::ostream* os) { *os << c.name; }

class KafesBreak : public testing::TestWithParam<CageBreak> {};

// Pieces appear once, after the break wait, where the cage was; the cage pays nothing.
TEST_P(KafesBreak, FallsApartIntoTwoPiecesAfterTheWait) {
    const CageBreak& c = GetParam();
    TestWorld tw;
    std::string error;
    ASSERT_TRUE(tw->templates().AddFromText("TestPiece1", R"({"name": "Piece1"})", &error)) << error;
    ASSERT_TRUE(tw->templates().AddFromText("TestPiece2", R"({"name": "Piece2"})", &error)) << error;
    std::string animator = c.controller.empty() ? "" : R"({"type": "Animator"},)";
    tw.LoadText(std::string(R"({"objects": [)") + kScoreKeeperObject + R"(,
      {"name": "Cage", "tag": "Brick", "position": [14, -3.2], "components": [)" +
                animator + R"(
        {"type": "SpriteRenderer", "sprite": "sprites/cage.svg"},
        {"type": "AudioSource", "clip": "audio/metal_hit.wav", "playOnAwake": false},
        {"type": "Kafes", "piece1Prefab": "@TestPiece1", "piece2Prefab": "@TestPiece2",
         "SpriteShownWhenHurt": "sprites/cage.svg"}]}]})");
    if (!c.controller.empty()) {
        tw->FindObjectOfType<Animator>()->runtimeAnimatorController = ParseController(tw, c.controller);
    }
    tw.Step();
    auto* cage = tw->FindObjectOfType<Kafes>();
    cage->OnCollisionEnter2D(ContactFrom(Mover(tw.world(), {45.f, 0.f})));
    // A second fatal contact in the same frame starts a sequence of its own that ends in the same frame as
    // the first: the cage must still break only once.
    cage->OnCollisionEnter2D(ContactFrom(Mover(tw.world(), {45.f, 0.f})));

    tw.StepSeconds(c.wait - 0.05f);
    EXPECT_EQ(CountNamed(tw.world(), "Piece1"), 0);
    EXPECT_EQ(CountNamed(tw.world(), "Cage"), 1);
    tw.StepSeconds(0.1f);
    EXPECT_EQ(CountNamed(tw.world(), "Cage"), 0);
    tw.StepSeconds(1.f);
    EXPECT_EQ(CountNamed(tw.world(), "Piece1"), 1);
    EXPECT_EQ(CountNamed(tw.world(), "Piece2"), 1);
    EXPECT_EQ(Vector2(FindNamed(tw.world(), "Piece2")->transform()->position()), Vector2(14.f, -3.2f));
    EXPECT_EQ(CurrentScore(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, KafesBreak,
                         testing::Values(CageBreak{"NoAnimatorShortWait", "", Kafes::kFallbackBreakWait},
                                         CageBreak{"OneLayerWaitsForBreakState", kOneLayerCage, 0.75f},
                                         CageBreak{"LayerTenTimesTheBreak", ElevenLayerCage(), 0.3f}),
                         [](const testing::TestParamInfo<CageBreak>& p) {
                             return std::string(p.param.name);
                         });

// An ordinary force for one 0.02 s step on a 1 kg piece without gravity: the speed is force / 50.
// The shipped cage: its hurt look keeps it opaque while it is still solid; only the break fades it.
TEST(KafesLook, AHurtCageStaysOpaqueAndOnlyTheBreakFades) {
    TestWorld tw;
    tw.LoadText(std::string(R"({"objects": [)") + kScoreKeeperObject +
                R"(, {"template": "@Kafes", "name": "Cage", "position": [14, -3.2]}]})");
    tw.Step();
    auto* cage = tw->FindObjectOfType<Kafes>();
    auto* sprite = cage->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    cage->OnCollisionEnter2D(ContactFrom(Mover(tw.world(), {15.f, 0.f})));  // 150: below the hurt threshold
    tw.Step();
    cage->OnCollisionEnter2D(ContactFrom(Mover(tw.world(), {1.f, 0.f})));  // the hurt look shows now
    tw.StepSeconds(1.f);
    ASSERT_EQ(CountNamed(tw.world(), "Cage"), 1);
    EXPECT_EQ(sprite->sprite.path, cage->SpriteShownWhenHurt.path);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.f);
    cage->OnCollisionEnter2D(ContactFrom(Mover(tw.world(), {30.f, 0.f})));  // spent: the break fades it
    tw.StepSeconds(0.45f);
    ASSERT_EQ(CountNamed(tw.world(), "Cage"), 1);
    EXPECT_LT(sprite->color.a, 0.6f);
}

TEST(KafesKirik, PushesUpAndRightWithEqualForce) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        TestWorld tw({}, seed);
        tw.LoadText(R"({"objects": [{"name": "Piece", "components": [
            {"type": "Rigidbody2D", "gravityScale": 0, "mass": 1}, {"type": "BoxCollider2D", "size": [0.4, 0.8]},
            {"type": "kafesKirik"}]}]})");
        auto* body = tw->FindObjectOfType<Rigidbody2D>();
        tw.StepSeconds(0.1f);
        const Vector2 v = body->velocity();
        EXPECT_FLOAT_EQ(v.x, v.y);
        EXPECT_GE(v.x, 100.f * 0.02f);
        EXPECT_LE(v.x, 300.f * 0.02f);
    }
}

}  // namespace
}  // namespace vs::test
