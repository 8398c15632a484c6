/*
 * Drives a star through its cycle of waiting, showing and paying out, with the score and the clock
 * under the tests' control. StarBench loads a small scene and runs one step. The tests then write
 * the score straight into ScoreManager, step time past the star's longest wait and hand it a
 * collider through its trigger callback. Setting the score has to come after that first step,
 * which starts it at 0. The last test builds its own scene, since it also needs a camera and a
 * canvas.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/level/StarController.h"
#include "tests/level/LevelTestKit.h"

namespace vs::test {
namespace {

class StarBench {
  public:
    // The popup template is registered before the scene whose star refers to it by name.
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
    // Calls the trigger callback directly, so the star's random place does not matter. Each call
    // makes a new bird, so a second pass is not the same collider again.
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
    // Exactly 1000 is the boundary and must not count. With waits of at most 3 s, ten seconds
    // leave room for at least three attempts.
    b.SetScore(1000);
    b.tw.StepSeconds(10.f);
    EXPECT_FALSE(b.star->isShowing());
    b.SetScore(1001);
    b.tw.StepSeconds(3.1f);  // the next attempt comes within the longest wait
    ASSERT_TRUE(b.star->isShowing());
    EXPECT_TRUE(b.Drawn());
    // The scene sets no spawn area, so these bounds are the component's defaults.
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
    // 1500 plus one payment of 200; paying twice would give 1900.
    EXPECT_EQ(CurrentScore(), 1700);
    EXPECT_FALSE(b.star->isShowing());
    EXPECT_FALSE(b.Drawn());
    EXPECT_EQ(CountNamed(b.tw.world(), "Popup"), 1);
    // 1.9 s stays just under the shortest wait of 2 s. The 1.2 s that follow bring the total to
    // 3.1 s, past the longest wait of 3 s.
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

// The pop-up goes onto the interface at the star's place on screen, grows in, shows the points, and is gone
// after a second.
TEST(StarController, ThePopupShowsThePointsOnTheCanvasAndGoesAfterASecond) {
    TestWorld tw;
    std::string error;
    ASSERT_TRUE(tw->templates().AddFromText("TestStarPopup", R"({"name": "StarPopup", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Text", "text": "?"}]})",
                                            &error))
        << error;
    // Equal shortest and longest waits and a spawn area of one point remove the randomness: the
    // star shows after 1 s at (2, 1).
    tw.LoadText(std::string(R"({"objects": [)") + kScoreKeeperObject + R"(,
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5.4}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}]},
      {"name": "Star", "components": [{"type": "CircleCollider2D", "radius": 0.4, "isTrigger": true},
        {"type": "StarController", "minSpawnTime": 1, "maxSpawnTime": 1, "popScoreTextPrefab": "@TestStarPopup",
         "spawnAreaMin": [2, 1], "spawnAreaMax": [2, 1]}]}]})");
    auto* star = tw->FindObjectOfType<StarController>();
    tw.Step();  // the keeper starts the level's score at 0
    ScoreManager::instance->currentScore = 2000;
    tw.StepSeconds(1.1f);
    ASSERT_TRUE(star->isShowing());
    Rigidbody2D* bird = Mover(tw.world(), {}, "Bird");
    star->OnTriggerEnter2D(bird->gameObject()->AddComponent<CircleCollider2D>());
    GameObject* popup = FindNamed(tw.world(), "StarPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform()->parent(), FindNamed(tw.world(), "Canvas")->transform());
    // The template's own text is "?", so "+200" can only have been written by the payout.
    EXPECT_EQ(popup->GetComponent<Text>()->text, "+200");
    Vector3 screen = Camera::main()->WorldToScreenPoint({2.f, 1.f, 0.f});
    EXPECT_NEAR(popup->transform()->position().x, screen.x, 0.5f);
    // No step has run since the hit, so the popup is still at the start of its growth.
    EXPECT_EQ(popup->transform()->localScale().x, 0.f);
    tw.StepSeconds(0.35f);
    EXPECT_NEAR(popup->transform()->localScale().x, 1.2f, 1e-3f);
    EXPECT_GT(popup->transform()->position().y, screen.y);  // rising
    // 0.35 + 0.7 = 1.05 s since the hit, just past the popup's lifetime.
    tw.StepSeconds(0.7f);
    EXPECT_EQ(FindNamed(tw.world(), "StarPopup"), nullptr);
}

}  // namespace
}  // namespace vs::test
