#include <gtest/gtest.h>

#include <string>

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/StarController.h"
#include "tests/level/LevelTestKit.h"

namespace vs::test {
namespace {

class StarBench {
  public:
    StarBench() {
        AddPopupTemplate(tw);
        tw.LoadText(std::string(R"({"objects": [)") + kScoreKeeperObject + R"(,
          {"name": "Star", "components": [{"type": "SpriteRenderer", "sprite": "sprites/star_full.svg"},
            {"type": "CircleCollider2D", "radius": 0.4, "isTrigger": true},
            {"type": "StarController", "minSpawnTime": 2, "maxSpawnTime": 3, "popScoreTextPrefab": "@TestPopup"}]}]})");
        star = tw->FindObjectOfType<StarController>();
        tw.Step();
    }
    void SetScore(int score) { ScoreManager::instance->currentScore = score; }
    bool Drawn() { return star->GetComponent<SpriteRenderer>()->enabled(); }
    void FlyThrough() {
        Rigidbody2D* bird = Mover(tw.world(), {}, "Bird");
        auto* collider = bird->gameObject()->AddComponent<CircleCollider2D>();
        star->OnTriggerEnter2D(collider);
    }

    TestWorld tw;
    StarController* star = nullptr;
};

TEST(StarController, ShowsOnlyOnceTheScoreIsAbove1000) {
    StarBench b;
    EXPECT_FALSE(b.star->isShowing());
    EXPECT_FALSE(b.Drawn());
    b.SetScore(1000);
    b.tw.StepSeconds(10.f);
    EXPECT_FALSE(b.star->isShowing());
    b.SetScore(1001);
    b.tw.StepSeconds(3.1f);  // the next attempt comes within the longest wait
    ASSERT_TRUE(b.star->isShowing());
    EXPECT_TRUE(b.Drawn());
    Vector3 p = b.star->transform()->position();
    EXPECT_TRUE(p.x >= 0.f && p.x <= 18.f && p.y >= 3.f && p.y <= 10.f) << p.x << ", " << p.y;
}

TEST(StarController, PaysOnceHidesAndComesBackNoSoonerThanTheShortestWait) {
    StarBench b;
    b.SetScore(1500);
    b.tw.StepSeconds(3.1f);
    ASSERT_TRUE(b.star->isShowing());
    b.FlyThrough();
    b.FlyThrough();  // already hidden: a second pass pays nothing
    EXPECT_EQ(CurrentScore(), 1700);
    EXPECT_FALSE(b.star->isShowing());
    EXPECT_FALSE(b.Drawn());
    EXPECT_EQ(CountNamed(b.tw.world(), "Popup"), 1);
    b.tw.StepSeconds(1.9f);
    EXPECT_FALSE(b.star->isShowing());
    b.tw.StepSeconds(1.2f);
    EXPECT_TRUE(b.star->isShowing());
}

TEST(StarController, OnlyProjectilesCollect) {
    StarBench b;
    b.SetScore(1500);
    b.tw.StepSeconds(3.1f);
    Rigidbody2D* block = Mover(b.tw.world(), {}, "Brick");
    b.star->OnTriggerEnter2D(block->gameObject()->AddComponent<CircleCollider2D>());
    EXPECT_TRUE(b.star->isShowing());
    EXPECT_EQ(CurrentScore(), 1500);
}

}  // namespace
}  // namespace vs::test
