/*
 * Checks which collision and trigger hooks fire, on which objects and with what data, when Box2D
 * bodies meet. A test loads a scene from text, attaches journals with Watch, advances in fixed
 * steps of 0.02 s and compares the recorded lines in order. Watch has to come after the load,
 * because it needs the objects, and before the steps, because a journal only hears what happens
 * once it is attached. Step counts are chosen from fall and travel times, so changing a position
 * or size in a scene usually means working them out again.
 */
#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "tests/physics/PhysicsTestSupport.h"

namespace vs {
namespace {

using test::PhysicsTest;

class ContactEventsTest : public PhysicsTest {};

// Two free-floating balls, the left one flying right at 5 m/s.
constexpr const char* kBilliards = R"({"objects": [
    {"name": "Cue", "position": [-2, 0], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0, "velocity": [5, 0]}, {"type": "CircleCollider2D", "radius": 0.5}]},
    {"name": "Target", "position": [0, 0], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.5}]}]})";

TEST_F(ContactEventsTest, CollisionReachesBothSidesWithRelativeVelocityAndContactPoint) {
    ASSERT_TRUE(tw_.LoadText(kBilliards));
    Watch("Cue");
    Watch("Target");
    // The centres start 2 m apart and touch at 1 m, so the cue has 1 m to cover at 0.1 m a step.
    // Contact comes after about 10 steps, and 15 leaves some room.
    Steps(15);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Cue enter Target", "Target enter Cue"}));

    // Find points into the journal's vector, so this reference holds only until another entry is
    // added; no further steps may run while it is in use.
    const Collision2D& cue = Find("Cue enter Target")->collision;
    // The plain names in a Collision2D mean the other side, and those starting with "other" mean
    // the receiver's own collider and body.
    EXPECT_EQ(cue.gameObject, Object("Target"));
    EXPECT_EQ(cue.collider, Get<CircleCollider2D>("Target"));
    EXPECT_EQ(cue.otherCollider, Get<CircleCollider2D>("Cue"));
    EXPECT_EQ(cue.rigidbody, Body("Target"));
    EXPECT_EQ(cue.otherRigidbody, Body("Cue"));
    EXPECT_EQ(cue.relativeVelocity, Vector2(-5.f, 0.f));  // other minus self, as it was before the step
    ASSERT_EQ(cue.contactCount, 1);
    // The target's left edge lies at 0 - 0.5 = -0.5.
    EXPECT_NEAR(cue.GetContact(0).point.x, -0.5f, 0.06f);
    EXPECT_NEAR(cue.GetContact(0).point.y, 0.f, 1e-5f);
    EXPECT_NEAR(cue.GetContact(0).normal.x, -1.f, 1e-5f);  // from the target into the cue

    // Seen from the target, the velocity and the normal change sign while the contact point stays
    // the same.
    const Collision2D& target = Find("Target enter Cue")->collision;
    EXPECT_EQ(target.relativeVelocity, Vector2(5.f, 0.f));
    EXPECT_NEAR(target.GetContact(0).normal.x, 1.f, 1e-5f);
    EXPECT_EQ(target.GetContact(0).point, cue.GetContact(0).point);

    // Inside the handlers the bodies already had their post-step velocities: equal masses share the speed.
    EXPECT_NEAR(Find("Cue enter Target")->ownVelocity.x, 2.5f, 1e-3f);
    EXPECT_NEAR(Find("Target enter Cue")->ownVelocity.x, 2.5f, 1e-3f);
}

TEST_F(ContactEventsTest, TriggerEnterAndExitPairUpAndLeaveTheMotionAlone) {
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [
        {"name": "Zone", "components": [{"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true}]},
        {"name": "Ball", "position": [0, 3], "components": [
            {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.2}]}]})"));
    Watch("Zone");
    Watch("Ball");
    Steps(70);  // 1.4 s: through the zone and out below it
    EXPECT_EQ(Lines("Zone"), (std::vector<std::string>{"Zone trigger-enter Ball", "Zone trigger-exit Ball"}));
    EXPECT_EQ(Lines("Ball"), (std::vector<std::string>{"Ball trigger-enter Zone", "Ball trigger-exit Zone"}));
    EXPECT_EQ(Body("Ball")->velocity().x, 0.f);
    // The speed of an undisturbed fall, 9.81 * 1.4 = about 13.7 m/s downwards; a trigger that
    // pushed back would have changed it.
    EXPECT_NEAR(Body("Ball")->velocity().y, -9.81f * 70 * kStep, 1e-3f);
}

// The wheel has the collider and its parent has the body. Both objects hear of the contact, but
// the ground hears of it once, with the wheel as the other object and the cart's body as the other
// body.
TEST_F(ContactEventsTest, ColliderOnAChildReportsToItsObjectAndToTheBodysObject) {
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [
        {"name": "Ground", "position": [0, -1], "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
        {"name": "Cart", "position": [0, 1], "components": [{"type": "Rigidbody2D"}],
         "children": [{"name": "Wheel", "position": [0, -0.5], "components": [
            {"type": "CircleCollider2D", "radius": 0.25}]}]}]})"));
    Watch("Cart");
    Watch("Wheel");
    Watch("Ground");
    Steps(60);
    EXPECT_EQ(Lines("Cart"), (std::vector<std::string>{"Cart enter Ground"}));
    EXPECT_EQ(Lines("Wheel"), (std::vector<std::string>{"Wheel enter Ground"}));
    EXPECT_EQ(Lines("Ground"), (std::vector<std::string>{"Ground enter Wheel"}));
    EXPECT_EQ(Find("Cart enter Ground")->collision.otherRigidbody, Body("Cart"));
    EXPECT_EQ(Find("Ground enter Wheel")->collision.rigidbody, Body("Cart"));
    EXPECT_EQ(Find("Cart enter Ground")->collision.rigidbody, nullptr);  // scenery has no body
    // The ground's top is at -1 + 0.5 = -0.5, the wheel's centre rests 0.25 above it, and the cart
    // sits 0.5 above the wheel: -0.5 + 0.25 + 0.5 = 0.25.
    EXPECT_NEAR(Body("Cart")->position().y, 0.25f, 0.02f);  // the wheel carries the cart on the ground
}

// A ball lands on the ground and its own handler acts at once; nothing may crash and every enter gets its
// exit on each side that lives on.
TEST_F(ContactEventsTest, ActingInsideAHandlerIsSafeAndSendsTheExits) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture anything; they reach
        // the world through self.
        void (*act)(GameObject* self, GameObject* other);
        std::vector<std::string> ball;
        std::vector<std::string> ground;
    };
    // A destroyed ball gets no exit of its own. One that is merely deactivated, disabled or no
    // longer simulated lives on and does get it. The ground gets its exit in each case where it
    // survives.
    const Case cases[] = {
        {"destroy itself",
         [](GameObject* self, GameObject*) { self->world().Destroy(self); },
         {"Ball enter Ground"},
         {"Ground enter Ball", "Ground exit Ball"}},
        {"deactivate itself",
         [](GameObject* self, GameObject*) { self->SetActive(false); },
         {"Ball enter Ground", "Ball exit Ground"},
         {"Ground enter Ball", "Ground exit Ball"}},
        {"disable its collider",
         [](GameObject* self, GameObject*) { self->GetComponent<CircleCollider2D>()->SetEnabled(false); },
         {"Ball enter Ground", "Ball exit Ground"},
         {"Ground enter Ball", "Ground exit Ball"}},
        {"stop simulating",
         [](GameObject* self, GameObject*) { self->GetComponent<Rigidbody2D>()->SetSimulated(false); },
         {"Ball enter Ground", "Ball exit Ground"},
         {"Ground enter Ball", "Ground exit Ball"}},
        // Box2D lists the polygon first, so the ground hears of the contact before the ball acts; after that
        // both are being destroyed and hear nothing more.
        {"destroy both",
         [](GameObject* self, GameObject* other) {
             self->world().Destroy(other);
             self->world().Destroy(self);
         },
         {"Ball enter Ground"},
         {"Ground enter Ball"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's journal, so the lines of the previous one have to go
        // first.
        journal_.clear();
        ASSERT_TRUE(tw_.LoadText(R"({"objects": [
            {"name": "Ground", "position": [0, -1], "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
            {"name": "Ball", "position": [0, 0.5], "components": [
                {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5}]}]})"));
        Watch("Ground");
        test::ContactJournal* ball = Watch("Ball");
        // The hook passes only the other object, so the ball itself is captured. Reacting to
        // "enter" alone keeps the exit that follows from running the action a second time.
        ball->react = [&c, self = ball->gameObject()](const std::string& kind, GameObject* other) {
            if (kind == "enter") c.act(self, other);
        };
        // The ball drops 0.5 m, which takes about 0.32 s or 16 steps; the remaining steps give the
        // exits time to arrive.
        Steps(40);
        EXPECT_EQ(Lines("Ball"), c.ball);
        EXPECT_EQ(Lines("Ground"), c.ground);
    }
}

TEST_F(ContactEventsTest, IgnoredLayersPassThroughEachOther) {
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [
        {"name": "Ground", "position": [0, -1], "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
        {"name": "Ghost", "layer": 8, "position": [-2, 0], "components": [
            {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5}]},
        {"name": "Ball", "position": [2, 0], "components": [
            {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5}]}]})"));
    // Ground and ball are on the default layer 0. The pair is set as (8, 0) and read back as (0,
    // 8) because order doesn't matter, and layer 8 against itself stays unaffected.
    Physics2D::IgnoreLayerCollision(8, 0);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 8));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));
    Steps(30);
    // In 0.6 s of free fall the ghost drops about 1.8 m, well past the height of 0 at which the
    // ball rests.
    EXPECT_LT(Body("Ghost")->position().y, -1.f);
    EXPECT_NEAR(Body("Ball")->position().y, 0.f, 0.02f);

    // Restored for contacts that already exist as well as new ones.
    Physics2D::IgnoreLayerCollision(8, 0, false);
    Body("Ghost")->SetPosition({-2.f, 0.f});
    // After its fall the ghost moves at nearly 6 m/s, so it is stopped as well as moved back.
    Body("Ghost")->SetVelocity({0.f, 0.f});
    Steps(30);
    EXPECT_NEAR(Body("Ghost")->position().y, 0.f, 0.02f);
}

TEST_F(ContactEventsTest, MaterialsReachTheContacts) {
    struct Case {
        const char* material;
        float minHeightAfterBounce;
        float maxHeightAfterBounce;
    };
    const Case cases[] = {
        {R"({"bounciness": 1, "friction": 0})", 1.5f, 2.5f},  // a lossless bounce comes back near its start
        {R"({"bounciness": 0})", -1.f, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        // A world of its own for each material, so nothing carries over from one bounce to the
        // next.
        test::TestWorld tw;
        ASSERT_TRUE(tw.LoadText(std::string(R"({"objects": [
            {"name": "Ground", "position": [0, -1], "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
            {"name": "Ball", "position": [0, 2], "components": [
                {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5, "sharedMaterial": )") +
                                c.material + "}]}]}"));
        tw.Step(45, kStep);  // down (about 0.7 s) and part of the way up again
        // Measuring starts after the landing, because the starting height of 2 would otherwise
        // count as the highest point. A full bounce peaks after about 1.28 s or 64 steps, inside
        // the window from step 46 to 85.
        float highest = -10.f;
        for (int i = 0; i < 40; ++i) {
            tw.Step(1, kStep);
            highest = std::max(highest, tw->Find("Ball")->transform()->position().y);
        }
        EXPECT_GE(highest, c.minHeightAfterBounce);
        EXPECT_LE(highest, c.maxHeightAfterBounce);
    }
}

}  // namespace
}  // namespace vs
