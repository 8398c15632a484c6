/*
 * Checks how physics components are read from scene text: good values must reach the component and
 * bad ones must stop the load with an error that points to the field. The first test loads one
 * scene through the fixture and reads the values back through the getters. The second goes through
 * a table of faulty components and hands each to the scene manager directly, since it needs the
 * error text.
 */
#include <box2d/box2d.h>

#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/physics/PhysicsTestSupport.h"

namespace vs {
namespace {

using test::PhysicsTest;

class PhysicsSceneFileTest : public PhysicsTest {};

TEST_F(PhysicsSceneFileTest, EveryFieldIsReadFromTheSceneFile) {
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [
        {"name": "Body", "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 3, "gravityScale": 0.5, "linearDrag": 0.1,
             "angularDrag": 0.2, "freezeRotation": true, "bullet": true, "simulated": false,
             "velocity": [1, 2], "angularVelocity": 90},
            {"type": "CircleCollider2D", "radius": 0.3, "isTrigger": true, "offset": [0.5, 0],
             "sharedMaterial": {"friction": 0.1, "bounciness": 0.8}, "enabled": false}]},
        {"name": "Shapes", "components": [
            {"type": "BoxCollider2D", "size": [2, 3]},
            {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]}]}]})"));
    Rigidbody2D* rb = Body("Body");
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->mass(), 3.f);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(rb->linearDrag(), 0.1f);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 0.2f);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_TRUE(rb->bullet());
    EXPECT_FALSE(rb->simulated());
    EXPECT_EQ(rb->velocity(), Vector2(1.f, 2.f));
    EXPECT_NEAR(rb->angularVelocity(), 90.f, 1e-4f);
    // These two ask the Box2D body, to show that the flags were passed on and not just stored.
    // With simulated set to false the body still exists, but it is disabled.
    EXPECT_TRUE(rb->body()->IsBullet());
    EXPECT_FALSE(rb->body()->IsEnabled());

    auto* circle = Get<CircleCollider2D>("Body");
    EXPECT_FLOAT_EQ(circle->radius(), 0.3f);
    EXPECT_TRUE(circle->isTrigger());
    EXPECT_EQ(circle->offset(), Vector2(0.5f, 0.f));
    EXPECT_EQ(circle->sharedMaterial(), (PhysicsMaterial2D{0.1f, 0.8f}));
    EXPECT_FALSE(circle->enabled());
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);  // disabled: not in the simulation
    EXPECT_EQ(Get<BoxCollider2D>("Shapes")->size(), Vector2(2.f, 3.f));
    EXPECT_EQ(Get<PolygonCollider2D>("Shapes")->points().size(), 3u);
}

TEST_F(PhysicsSceneFileTest, BadValuesAreRejectedWithTheirField) {
    struct Case {
        const char* component;
        const char* message;
    };
    // In order: a word outside the allowed set, an unknown key, a number where an object belongs,
    // and a single number where a pair belongs.
    const Case cases[] = {
        {R"({"type": "Rigidbody2D", "bodyType": "Flying"})", "expected one of Dynamic, Kinematic, Static"},
        {R"({"type": "CircleCollider2D", "sharedMaterial": {"grip": 1}})", "unknown material field \"grip\""},
        {R"({"type": "CircleCollider2D", "sharedMaterial": 0.4})", "expected {\"friction\": f"},
        {R"({"type": "BoxCollider2D", "size": 2})", "size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        std::string error;
        EXPECT_FALSE(tw_->scenes().LoadSceneFromText(
            "Bad", std::string(R"({"objects": [{"name": "X", "components": [)") + c.component + "]}]}",
            &error));
        // Only part of the message is compared, so the text around it may change freely.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace vs
