/*
 * Checks how a hanging body reacts to being hit, with one table row per case. The test loads a
 * swing without gravity, hands its collision callback a made-up contact and reads the body's
 * velocities at once, with no step in between, so the callback alone accounts for them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/physics/Rigidbody2D.h"
#include "game/level/SwingOnCollision.h"
#include "tests/level/LevelTestKit.h"

namespace vs::test {
namespace {

struct SwingHit {
    const char* name;
    const char* tag;
    Vector2 relativeVelocity;
    Vector2 pointOffset;  // from the swing's centre
    Vector2 velocityAfter;
    bool spins;
};

// GoogleTest finds this overload by its name and prints the row's name in failure messages, not
// the raw bytes of the struct.
void PrintTo(const SwingHit& c, std::ostream* os) { *os << c.name; }

class SwingOnCollisionHit : public testing::TestWithParam<SwingHit> {};

// Impulse = relative velocity × own mass: on a 2 kg swing the velocity changes by the relative velocity.
TEST_P(SwingOnCollisionHit, PassesTheProjectilesVelocityOn) {
    const SwingHit& c = GetParam();
    TestWorld tw;
    tw.LoadText(R"({"objects": [{"name": "Swing", "position": [12, 1], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0, "mass": 2}, {"type": "BoxCollider2D", "size": [0.6, 1.2]},
        {"type": "SwingOnCollision"}]}]})");
    tw.Step();
    auto* swing = tw->FindObjectOfType<SwingOnCollision>();
    auto* body = swing->GetComponent<Rigidbody2D>();
    const Vector2 centre = body->position();
    swing->OnCollisionEnter2D(
        ContactFrom(Mover(tw.world(), {}, c.tag), c.relativeVelocity, centre + c.pointOffset));
    // For a 4 m/s hit the impulse is 4 × 2 = 8, and 8 / 2 kg gives 4 m/s again.
    EXPECT_NEAR(body->velocity().x, c.velocityAfter.x, 1e-4f);
    EXPECT_NEAR(body->velocity().y, c.velocityAfter.y, 1e-4f);
    EXPECT_EQ(body->angularVelocity() != 0.f, c.spins);
}

// In the second row the impulse of 8 along x acts 0.5 above the centre, a turning moment of size
// 4. At the centre the lever arm is zero, so nothing turns.
INSTANTIATE_TEST_SUITE_P(
    Table, SwingOnCollisionHit,
    testing::Values(SwingHit{"GrazeAtCentre", "Bird", {4.f, 0.f}, {0.f, 0.f}, {4.f, 0.f}, false},
                    SwingHit{"HitAboveCentreAlsoTurns", "Bird", {4.f, 0.f}, {0.f, 0.5f}, {4.f, 0.f}, true},
                    SwingHit{"OtherObjectsDoNothing", "Brick", {4.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, false}),
    [](const testing::TestParamInfo<SwingHit>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vs::test
