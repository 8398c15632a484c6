#include <gtest/gtest.h>

#include <string>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"
#include "game/level/Portal.h"
#include "game/level/PortalRight.h"
#include "game/sling/Bird.h"
#include "tests/level/LevelTestKit.h"

namespace vs::test {
namespace {

// Two trigger portals on the x axis, P1 at 0 and P2 at 10, each sending to the other.
std::string PortalPair(const char* type, const std::string& p2Extra = "", const char* p1Destination = R"("#p2")") {
    return std::string(R"({"objects": [
      {"id": "p1", "name": "P1", "position": [0, 0], "components": [
        {"type": "CircleCollider2D", "radius": 0.5, "isTrigger": true},
        {"type": ")") + type + R"(", "destination": )" + p1Destination + R"(}]},
      {"id": "p2", "name": "P2", "position": [10, 0])" + p2Extra + R"(, "components": [
        {"type": "CircleCollider2D", "radius": 0.5, "isTrigger": true},
        {"type": ")" + type + R"(", "destination": "#p1"}]}]})";
}

// A weightless ball that keeps its velocity.
Rigidbody2D* Ball(TestWorld& tw, Vector2 position, Vector2 velocity) {
    Rigidbody2D* body = Mover(tw.world(), velocity, "Bird");
    body->transform()->SetPosition({position.x, position.y, 0.f});
    body->gameObject()->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    return body;
}

TEST(Portal, SendsToItsPartnerWhichDoesNotSendBackUntilTheBodyLeftAndCameAgain) {
    TestWorld tw;
    tw.LoadText(PortalPair("Portal"));
    Rigidbody2D* ball = Ball(tw, {-1.f, 0.f}, {3.f, 0.f});
    tw.StepSeconds(0.3f);  // into P1
    Vector3 p = ball->transform()->position();
    EXPECT_GT(p.x, 9.f);  // landed at P2 and goes on through it
    EXPECT_FLOAT_EQ(ball->velocity().x, 3.f);  // velocity untouched
    tw.StepSeconds(0.1f);
    EXPECT_GT(ball->transform()->position().x, 10.f);  // still inside P2: not sent back
    tw.StepSeconds(0.3f);  // out of P2
    EXPECT_GT(ball->transform()->position().x, 10.5f);
    ball->SetVelocity({-3.f, 0.f});
    tw.StepSeconds(0.4f);  // back into P2, which now sends it to P1
    EXPECT_LT(ball->transform()->position().x, 1.f);
}

TEST(Portal, WithoutADestinationLogsAnErrorAndLeavesTheBodyAlone) {
    TestWorld tw;
    tw.LoadText(PortalPair("Portal", "", "null"));
    Rigidbody2D* ball = Ball(tw, {-1.f, 0.f}, {3.f, 0.f});
    tw.StepSeconds(0.5f);
    EXPECT_EQ(tw.log().Count("Portal 'P1' has no destination"), 1);
    EXPECT_NEAR(ball->transform()->position().x, 0.5f, 0.1f);
}

// A projectile with its trail, thrown (so its body is free) and weightless.
Bird* Projectile(TestWorld& tw, Vector2 position, Vector2 velocity) {
    Rigidbody2D* body = Ball(tw, position, {});
    body->gameObject()->AddComponent<TrailRenderer>();
    auto* bird = body->gameObject()->AddComponent<Bird>();
    tw.Step();
    bird->OnThrow();
    body->SetGravityScale(0.f);
    body->SetVelocity(velocity);
    return bird;
}

// P2 turned by 90 degrees: its exit direction (-1, 0) points down in the world.
TEST(PortalRight, KeepsTheSpeedAlongTheDestinationsExitDirectionAndHidesTheTrailBriefly) {
    TestWorld tw;
    tw.LoadText(PortalPair("PortalRight", R"(, "rotation": 90)"));
    Bird* bird = Projectile(tw, {-1.f, 0.f}, {6.f, 8.f});
    bird->transform()->SetPosition({-0.6f, -0.8f, 0.f});
    auto* body = bird->GetComponent<Rigidbody2D>();
    auto* trail = bird->GetComponent<TrailRenderer>();
    for (int i = 0; i < 30 && body->transform()->position().x < 5.f; ++i) tw.Step();
    ASSERT_GT(body->transform()->position().x, 5.f);
    EXPECT_NEAR(body->velocity().x, 0.f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, -10.f, 1e-4f);
    EXPECT_FALSE(trail->enabled());
    tw.StepSeconds(0.12f);
    EXPECT_TRUE(trail->enabled());
    EXPECT_GT(body->transform()->position().x, 9.f);  // not sent back while it leaves P2
}

TEST(PortalRight, ADestinationWithoutAPartnerMovesTheBodyButKeepsItsVelocityAndTrailOff) {
    TestWorld tw;
    tw.LoadText(R"({"objects": [
      {"name": "P1", "components": [{"type": "CircleCollider2D", "radius": 0.5, "isTrigger": true},
                                    {"type": "PortalRight", "destination": "#spot"}]},
      {"id": "spot", "name": "Spot", "position": [10, 5]}]})");
    Bird* bird = Projectile(tw, {-1.f, 0.f}, {4.f, 0.f});
    auto* body = bird->GetComponent<Rigidbody2D>();
    tw.StepSeconds(0.3f);
    EXPECT_GT(body->transform()->position().x, 9.f);
    EXPECT_NEAR(body->transform()->position().y, 5.f, 1e-4f);
    EXPECT_FLOAT_EQ(body->velocity().x, 4.f);
    tw.StepSeconds(0.5f);
    EXPECT_FALSE(bird->GetComponent<TrailRenderer>()->enabled());
}

TEST(PortalRight, WithoutADestinationLogsAnError) {
    TestWorld tw;
    tw.LoadText(PortalPair("PortalRight", "", "null"));
    Ball(tw, {-1.f, 0.f}, {3.f, 0.f});
    tw.StepSeconds(0.5f);
    EXPECT_EQ(tw.log().Count("PortalRight 'P1' has no destination"), 1);
}

}  // namespace
}  // namespace vs::test
