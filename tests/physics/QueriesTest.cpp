/*
 * Checks the static Physics2D queries (point, circle, ray) and the colliders' own bounds against
 * small scenes given as JSON text. Most tests share one three-object scene, loaded first in each
 * test body, and then compare hits with positions worked out by hand. The later tests load scenes
 * of their own to follow scaled, mirrored and degenerate shapes. Several checks query straight
 * after a change without stepping, so the order of writes, steps and queries is part of what is
 * tested.
 */
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/physics/PhysicsTestSupport.h"

namespace vs {
namespace {

using test::PhysicsTest;

class QueriesTest : public PhysicsTest {
  protected:
    // B is listed first but woken second? No: scene order is wake order, so A (first) wins overlaps.
    void LoadThree() {
        // On the x axis A covers -1 to 1, B covers 0 to 2 and Zone covers 4 to 6. A and B
        // therefore overlap between 0 and 1, and there is a gap from 2 to 4. The expected hits
        // below rest on these spans, and the masks rest on B alone being put on layer 8.
        ASSERT_TRUE(tw_.LoadText(R"({"objects": [
            {"name": "A", "components": [{"type": "CircleCollider2D", "radius": 1}]},
            {"name": "B", "layer": 8, "position": [1, 0], "components": [
                {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 1}]},
            {"name": "Zone", "position": [5, 0], "components": [
                {"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true}]}]})"));
    }
};

TEST_F(QueriesTest, OverlapPointPicksTheEarliestColliderAndHonoursMasksAndTriggers) {
    LoadThree();
    Collider2D* a = Get<CircleCollider2D>("A");
    Collider2D* b = Get<CircleCollider2D>("B");
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.f}), a);  // inside both
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.f}), b);
    EXPECT_EQ(Physics2D::OverlapPoint({3.f, 0.f}), nullptr);
    // The third result at this point: with only bit 8 set, A is filtered out and B is found
    // although A comes first.
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.f}, 1 << 8), b);
    EXPECT_EQ(Physics2D::OverlapPoint({5.f, 0.f}), Get<BoxCollider2D>("Zone"));
    // The switch is static rather than part of the scene, so it is put back to true before the
    // remaining checks.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapPoint({5.f, 0.f}), nullptr);
    Physics2D::SetQueriesHitTriggers(true);

    EXPECT_TRUE(a->OverlapPoint({0.5f, 0.f}));
    EXPECT_FALSE(a->OverlapPoint({1.5f, 0.f}));
    // A disabled collider drops out of the world query, which then falls through to B, and its own
    // OverlapPoint answers false as well.
    a->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.f}), b);
    EXPECT_FALSE(a->OverlapPoint({0.5f, 0.f}));
}

TEST_F(QueriesTest, OverlapCircleAllReturnsEveryTouchedColliderInWakeOrder) {
    LoadThree();
    auto names = [](const std::vector<Collider2D*>& hits) {
        std::vector<std::string> out;
        for (Collider2D* c : hits) out.push_back(c->gameObject()->name);
        return out;
    };
    // The circle spans 0.5 to 4.5 on the x axis, reaching into A (up to 1), B (up to 2) and Zone
    // (from 4). Partial overlap is enough; no collider's centre has to be inside except B's.
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({2.5f, 0.f}, 2.f)),
              (std::vector<std::string>{"A", "B", "Zone"}));
    // Spans 1.5 to 3.5, which passes A's edge at 1 and stops before Zone's at 4.
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({2.5f, 0.f}, 1.f)), (std::vector<std::string>{"B"}));
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({2.5f, 0.f}, 2.f, 1 << 0)),
              (std::vector<std::string>{"A", "Zone"}));
    // Turning off simulation on the body takes its collider out of queries, while A and Zone,
    // which have no body, stay.
    Body("B")->SetSimulated(false);
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({2.5f, 0.f}, 2.f)), (std::vector<std::string>{"A", "Zone"}));
    EXPECT_TRUE(Physics2D::OverlapCircleAll({20.f, 0.f}, 1.f).empty());
}

TEST_F(QueriesTest, RaycastReportsTheFirstHit) {
    LoadThree();
    // The direction has length 2 on purpose. The ray still covers 10 units, so A's left edge at -1
    // is 4 units away and the fraction is 4 / 10 = 0.4; an unnormalised direction would change
    // these numbers.
    RaycastHit2D hit = Physics2D::Raycast({-5.f, 0.f}, {2.f, 0.f}, 10.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, Get<CircleCollider2D>("A"));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.point.x, -1.f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-5f);
    EXPECT_NEAR(hit.distance, 4.f, 1e-5f);
    EXPECT_NEAR(hit.fraction, 0.4f, 1e-6f);

    // With A masked out the ray goes on to B, whose left edge is at 1 - 1 = 0. Unlike A, B has a
    // Rigidbody2D, so the hit names it.
    RaycastHit2D masked = Physics2D::Raycast({-5.f, 0.f}, {1.f, 0.f}, 10.f, 1 << 8);
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked.collider, Get<CircleCollider2D>("B"));
    EXPECT_EQ(masked.rigidbody, Body("B"));
    EXPECT_NEAR(masked.point.x, 0.f, 1e-5f);

    // No distance is passed, and the ray still crosses the 4 units to Zone's right edge at 5 + 1 =
    // 6.
    RaycastHit2D fromRight = Physics2D::Raycast({10.f, 0.f}, {-1.f, 0.f});
    ASSERT_TRUE(fromRight);
    EXPECT_EQ(fromRight.collider, Get<BoxCollider2D>("Zone"));
    EXPECT_NEAR(fromRight.point.x, 6.f, 1e-5f);

    // Three ways to miss: pointing away from the scene, ending at -5 + 3 = -2 before A's edge at
    // -1, and a zero direction, which must give an empty hit.
    EXPECT_FALSE(Physics2D::Raycast({-5.f, 0.f}, {-1.f, 0.f}));
    EXPECT_FALSE(Physics2D::Raycast({-5.f, 0.f}, {1.f, 0.f}, 3.f));  // stops short
    EXPECT_FALSE(Physics2D::Raycast({-5.f, 0.f}, {0.f, 0.f}));
}

// No step runs between the write and the query, so the query itself has to see the new position. A
// covers a collider without a body and B one whose body must be moved too.
TEST_F(QueriesTest, QueriesSeeATransformWrittenThisFrame) {
    LoadThree();
    Object("A")->transform()->SetPosition({-10.f, 0.f, 0.f});
    EXPECT_EQ(Physics2D::OverlapPoint({-10.f, 0.f}), Get<CircleCollider2D>("A"));
    Object("B")->transform()->SetPosition({-20.f, 0.f, 0.f});
    EXPECT_EQ(Physics2D::OverlapPoint({-20.f, 0.f}), Get<CircleCollider2D>("B"));
}

// Sizes are local: the world size follows the object's world scale, at load and whenever it changes.
TEST_F(QueriesTest, ShapesFollowTheWorldScale) {
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [
        {"name": "Veggie", "scale": 0.2, "components": [
            {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 1.5}]},
        {"name": "Parent", "position": [10, 0], "scale": [2, 0.5], "children": [
            {"name": "Plank", "components": [{"type": "BoxCollider2D", "size": [1, 1], "offset": [0.5, 0]}]}]},
        {"name": "Wedge", "position": [20, 0], "scale": [-1, 1], "components": [
            {"type": "PolygonCollider2D", "points": [[0, 0], [2, 0], [0, 1]]}]}]})"));
    // The world radius is 1.5 * 0.2 = 0.3, so the two points lie just inside and just outside the
    // edge, and the width is 0.6.
    auto* veggie = Get<CircleCollider2D>("Veggie");
    EXPECT_TRUE(veggie->OverlapPoint({0.29f, 0.f}));
    EXPECT_FALSE(veggie->OverlapPoint({0.31f, 0.f}));
    EXPECT_NEAR(veggie->bounds().size().x, 0.6f, 1e-6f);

    Bounds2D plank = Get<BoxCollider2D>("Plank")->bounds();
    EXPECT_NEAR(plank.min.x, 10.f, 1e-5f);  // offset scaled too: centre at 10 + 0.5 * 2
    EXPECT_NEAR(plank.max.x, 12.f, 1e-5f);
    EXPECT_NEAR(plank.size().y, 0.5f, 1e-5f);

    // The negative x scale turns local 0 to 2 into 0 to -2, so the world span is 18 to 20.
    // Mirroring also reverses the winding of the points.
    Bounds2D wedge = Get<PolygonCollider2D>("Wedge")->bounds();  // mirrored
    EXPECT_NEAR(wedge.min.x, 18.f, 1e-5f);
    EXPECT_NEAR(wedge.max.x, 20.f, 1e-5f);

    // The width becomes 2 * 1.5 * 0.4 = 1.2 after a step. The radius written next shows in the
    // bounds without one: 2 * 6 * 0.4 = 4.8.
    Object("Veggie")->transform()->SetLocalScale({0.4f, 0.4f, 1.f});
    Steps(1);
    EXPECT_NEAR(veggie->bounds().size().x, 1.2f, 1e-5f);
    veggie->SetRadius(6.f);  // the grab circle: 6 at 0.4
    EXPECT_NEAR(veggie->bounds().size().x, 4.8f, 1e-5f);
    // Only the parent's scale changes, and the child's shape must follow. At scale 1 the plank's
    // centre is 10 + 0.5 and it spans 10 to 11, so 11.4 is now outside.
    Object("Parent")->transform()->SetLocalScale({1.f, 1.f, 1.f});
    EXPECT_EQ(Physics2D::OverlapPoint({11.4f, 0.f}), nullptr);  // shrunk back to one unit
    EXPECT_EQ(Physics2D::OverlapPoint({10.9f, 0.f}), Get<BoxCollider2D>("Plank"));
}

// Degenerate outlines (a block scaled from zero as it grows in) must not reach Box2D's asserts.
TEST_F(QueriesTest, DegenerateShapesStayUsable) {
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [
        {"name": "Flat", "position": [-5, 0], "scale": 0, "components": [
            {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D"}]},
        {"name": "Line", "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [1, 1], [2, 2]]}]},
        {"name": "Star", "position": [5, 0], "components": [{"type": "PolygonCollider2D", "points": [
            [1, 0], [0.7, 0.7], [0, 1], [-0.7, 0.7], [-1, 0], [-0.7, -0.7], [0, -1], [0.7, -0.7],
            [0.95, 0.3], [0.3, 0.95]]}]}]})"));
    // Stepping makes Box2D simulate the zero-sized box as well as build it. The body must keep a
    // positive mass, and must regain its full size once the scale is 1.
    Steps(3);
    EXPECT_GT(Body("Flat")->mass(), 0.f);
    Object("Flat")->transform()->SetLocalScale({1.f, 1.f, 1.f});
    Steps(1);
    EXPECT_NEAR(Get<BoxCollider2D>("Flat")->bounds().size().x, 1.f, 1e-5f);
    // The three points lie on one line spanning 2 units. What stands in for them must be a sliver
    // of at most 0.02, not a shape of the full span.
    EXPECT_LE(Get<PolygonCollider2D>("Line")->bounds().size().x, 0.02f);
    // The star has ten points, more than the eight vertices Box2D allows a polygon by default. Its
    // centre must still be covered and its height still run from -1 to 1.
    EXPECT_EQ(Physics2D::OverlapPoint({5.f, 0.f}), Get<PolygonCollider2D>("Star"));
    EXPECT_NEAR(Get<PolygonCollider2D>("Star")->bounds().size().y, 2.f, 1e-5f);
}

}  // namespace
}  // namespace vs
