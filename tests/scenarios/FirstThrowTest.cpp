/*
 * Follows a shot from the press on the slingshot to the end of the turn, using the level that
 * SlingFixture opens. Tests open a level with a number of projectiles and with or without a pig,
 * bring the first one to the slingshot, then pull and release through injected pointer input.
 * Frames advance only when a test steps the world, so each check belongs to a known moment.
 * Covered are the launch itself, cancelled and missed pulls, the camera, the time limit of a shot,
 * and winning or losing.
 */
#include <gtest/gtest.h>

#include "tests/scenarios/SlingFixture.h"

namespace vs::test {
namespace {

using FirstThrowTest = SlingFixture;

// The pointer goes 3 units out, to about (-7.12, -3.94), but the projectile is held at 1.5, near
// (-6.06, -2.88). The launch speed follows the held distance: 7 x 1.5 x 1.5 = 15.75, not the 63
// that the pointer's distance would give.
TEST_F(FirstThrowTest, AFullPullLaunchesAtThrowSpeedTimesPullSquaredInThePulledDirection) {
    Open(3, true);
    BringBird();
    GameObject* bird = BirdAt(0);
    EXPECT_EQ(sling->slingshotState, SlingshotState::Idle);
    Vector2 middle{-5.f, -1.82f};
    // Pulled 3 units down-left: held on the 1.5 circle, launched up-right.
    Vector2 pulled = middle + Vector2{-3.f, -3.f}.normalized() * 3.f;
    input().InjectPointerDown(Screen(middle));
    tw.Step();
    input().InjectPointerMove(Screen(pulled));
    tw.Step();
    ASSERT_EQ(sling->slingshotState, SlingshotState::UserPulling);
    Vector3 held = bird->transform()->position();
    EXPECT_NEAR(Vector2::Distance({held.x, held.y}, middle), 1.5f, 1e-3f);
    EXPECT_EQ(sling->dots().size(), 15u);
    EXPECT_TRUE(sling->dots()[3]->activeSelf());
    input().InjectPointerUp(Screen(pulled));
    tw.Step();
    EXPECT_EQ(sling->slingshotState, SlingshotState::BirdFlying);
    Vector2 v = bird->GetComponent<Rigidbody2D>()->velocity();
    // One fixed step at most has passed since the launch: allow gravity's share of it.
    EXPECT_NEAR(v.magnitude(), 7.f * 1.5f * 1.5f, 0.3f);
    EXPECT_GT(v.x, 0.f);
    // Gravity does not act sideways, so this tolerance can be tighter than the one for the whole
    // speed: 15.75 x 0.7071 is about 11.14.
    EXPECT_NEAR(v.x, 7.f * 1.5f * 1.5f * std::sqrt(0.5f), 0.05f);
    EXPECT_FALSE(sling->dots()[3]->activeSelf());
}

// Waiting, the body is kinematic with a wide collider of radius 6 and no trail; the throw flips
// all three. The pull here is about 1.43 long, just inside the 1.5 limit. After eight seconds the
// object can still be asked whether it is dead, and the death must have been logged once.
TEST_F(FirstThrowTest, AWaitingProjectileIsHeldAndAThrownOneIsFreeAndDiesOnce) {
    Open(2, true);
    BringBird();
    GameObject* bird = BirdAt(0);
    auto* rb = bird->GetComponent<Rigidbody2D>();
    auto* circle = bird->GetComponent<CircleCollider2D>();
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FLOAT_EQ(circle->radius(), 6.f);
    EXPECT_FALSE(bird->GetComponent<TrailRenderer>()->enabled());
    Pull({-6.2f, -2.6f});
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_FLOAT_EQ(circle->radius(), 1.5f);
    EXPECT_TRUE(bird->GetComponent<TrailRenderer>()->enabled());
    tw.StepSeconds(8.f);
    EXPECT_TRUE(bird->GetComponent<Bird>()->isDead());
    EXPECT_EQ(tw.log().Count("Kuş öldü, referans temizlendi."), 1);
}

// The release point is 0.005 units from the rest position, under the 0.01 threshold, so the slide
// back lasts only 0.0005 s.
TEST_F(FirstThrowTest, AReleaseWithinAHundredthLaunchesNothingAndCountsNothing) {
    Open(2, true);
    BringBird();
    GameObject* bird = BirdAt(0);
    Pull({-5.f, -1.825f});
    // The slide back takes distance / 10 seconds: it is over within the frame of the release.
    EXPECT_EQ(bird->transform()->position(), (Vector3{-5.f, -1.82f, 0.f}));
    EXPECT_TRUE(bird->GetComponent<Rigidbody2D>()->isKinematic());
    EXPECT_FALSE(tw.log().Contains("LevelManager instance not found!"));  // ThrowBird never ran
    EXPECT_EQ(bird->GetComponent<Rigidbody2D>()->velocity(), (Vector2{0, 0}));
    // A cancelled pull: no shot ends, the same projectile waits on the slingshot.
    tw.StepSeconds(2.f);
    EXPECT_EQ(game->currentBirdIndex(), 0);
    EXPECT_EQ(sling->slingshotState, SlingshotState::Idle);
}

TEST_F(FirstThrowTest, APressOffTheGrabCircleDoesNothing) {
    Open(2, true);
    BringBird();
    input().InjectPointerDown(Screen({-5.f + 1.4f, -1.82f}));  // the grab circle is 6 x 0.2 = 1.2 wide
    tw.Step();
    EXPECT_EQ(sling->slingshotState, SlingshotState::Idle);
    input().InjectPointerUp(Screen({-5.f + 1.4f, -1.82f}));
    tw.Step();
    EXPECT_EQ(sling->slingshotState, SlingshotState::Idle);
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Playing);
}

TEST_F(FirstThrowTest, TheCameraFollowsWithinItsLimitsAtTheStartHeightAndComesBack) {
    Open(2, true);
    BringBird();
    // This is a full pull at 45 degrees: 1.06 units left and 1.06 down, which is 1.5 in length.
    // The later tests reuse it.
    Pull({-6.06f, -2.88f});
    Transform* cam = Camera::main()->transform();
    float maxX = 0.f;
    for (int i = 0; i < 180; ++i) {
        tw.Step();
        Vector3 p = cam->position();
        ASSERT_GE(p.x, 0.f);
        ASSERT_LE(p.x, 13.f);
        ASSERT_FLOAT_EQ(p.y, 0.f);
        ASSERT_FLOAT_EQ(p.z, -10.f);
        maxX = std::max(maxX, p.x);
    }
    // Without this check a camera that never moved would pass every limit in the loop.
    EXPECT_GT(maxX, 5.f);
    tw.StepSeconds(6.f);
    EXPECT_EQ(cam->position(), (Vector3{0, 0, -10}));
}

TEST_F(FirstThrowTest, AShotThatKeepsMovingEndsAfterFiveSecondsOfGameTimeAndPauseHoldsTheLimit) {
    // A body that never rests: a kinematic block drifting at constant speed.
    Open(2, true, R"(, {"name": "Drifter", "tag": "Brick", "position": [40, 10], "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "velocity": [0, 1]}, {"type": "BoxCollider2D"}]})");
    BringBird();
    Pull({-6.06f, -2.88f});
    // Despite its name, the value is used as the game time of the launch: it is subtracted from
    // Time::time() below.
    float thrownAt = sling->TimeSinceThrown;
    // Ten seconds of frames at time scale 0 are twice the five-second limit, so a limit counted in
    // real time would end the shot here.
    Time::SetTimeScale(0.f);
    tw.StepSeconds(10.f);
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Playing);
    // The scale has to be restored before the loop, whose cap of 6 s is measured in game time and
    // would never be reached while paused.
    Time::SetTimeScale(1.f);
    while (GameManager::CurrentGameState == GameState::Playing && Time::time() - thrownAt < 6.f) tw.Step();
    EXPECT_EQ(GameManager::CurrentGameState, GameState::BirdMovingToSlingshot);
    float endedAfter = Time::time() - thrownAt;
    EXPECT_GT(endedAfter, 5.f);
    EXPECT_LT(endedAfter, 5.f + 2.f / 60.f);
}

// Both outcomes start from a single projectile, so the end of its shot decides the level. Twelve
// seconds leave room for the five-second limit of a shot that does not come to rest.
TEST_F(FirstThrowTest, TheLastProjectileWithPigsLeftLosesAndWithNoPigWins) {
    for (bool withPig : {true, false}) {
        SCOPED_TRACE(withPig ? "pig left" : "no pig");
        Open(1, withPig);
        BringBird();
        Pull({-6.06f, -2.88f});
        tw.StepSeconds(12.f);
        EXPECT_EQ(GameManager::CurrentGameState, withPig ? GameState::Lost : GameState::Won);
    }
}

}  // namespace
}  // namespace vs::test
