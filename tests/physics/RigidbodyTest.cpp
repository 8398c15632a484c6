/*
 * Checks the engine's 2D rigid body layer against Box2D and against hand-worked motion. Scenes
 * come from JSON and advance in fixed steps of kStep, 0.02 s; a step takes written transforms into
 * the bodies, simulates, and brings the results back to the transforms. Tests therefore write
 * through a Transform or a Rigidbody2D, step, and compare the two sides, sometimes reading the
 * Box2D body directly. Contacts are followed through the fixture's shared journal. Tests that run
 * a table of cases build a new world for each case, so no body or velocity carries over.
 */
#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "tests/physics/PhysicsTestSupport.h"

namespace vs {
namespace {

using test::PhysicsTest;

class RigidbodyTest : public PhysicsTest {};

// The engine must add nothing to Box2D's answer: no teleports from its own write-backs, no drift from the
// degree conversions, the same bodies, shapes and settings.
TEST_F(RigidbodyTest, FallingBodiesLandExactlyWherePlainBox2DPutsThem) {
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [
        {"name": "Ground", "position": [0, -1], "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
        {"name": "Ball", "position": [0, 4], "components": [
            {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5}]},
        {"name": "Crate", "position": [2, 3], "rotation": 30, "components": [
            {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [1, 0.5]}]}]})"));

    // The reference world gets the same gravity and, below, the same bodies in the same order as
    // the scene, since the order of creation can change the solver's floating-point results.
    b2World raw(b2Vec2(0.f, -9.81f));
    auto addBody = [&](b2BodyType type, float x, float y, float degrees, const b2Shape& shape) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(x, y);
        def.angle = degrees * Mathf::Deg2Rad;
        // Box2D's own defaults are no angular damping, density 0 and friction 0.2. The values here
        // spell out what the engine gives a body and collider that name none, and a change to
        // those engine defaults must be repeated here.
        def.angularDamping = 0.05f;
        b2Body* body = raw.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1.f;
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
        return body;
    };
    b2PolygonShape ground;
    // SetAsBox takes half extents while the scene gives full sizes: [20, 1] becomes 10 and 0.5,
    // and the crate's [1, 0.5] becomes 0.5 and 0.25.
    ground.SetAsBox(10.f, 0.5f);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    b2PolygonShape crate;
    crate.SetAsBox(0.5f, 0.25f);
    addBody(b2_staticBody, 0.f, -1.f, 0.f, ground);
    b2Body* ball = addBody(b2_dynamicBody, 0.f, 4.f, 0.f, circle);
    b2Body* box = addBody(b2_dynamicBody, 2.f, 3.f, 30.f, crate);

    Transform* ballT = Object("Ball")->transform();
    Transform* crateT = Object("Crate")->transform();
    for (int step = 1; step <= 200; ++step) {
        Steps(1);
        // The 8 velocity and 3 position iterations must equal the engine's own, or the two worlds
        // part at the first contact.
        raw.Step(kStep, 8, 3);
        // Exact equality is intended, since both sides should do the same arithmetic. ASSERT stops
        // at the first step that differs; later differences would only follow from it.
        ASSERT_EQ(ballT->position().x, ball->GetPosition().x) << "step " << step;
        ASSERT_EQ(ballT->position().y, ball->GetPosition().y) << "step " << step;
        ASSERT_EQ(crateT->position().x, box->GetPosition().x) << "step " << step;
        ASSERT_EQ(crateT->position().y, box->GetPosition().y) << "step " << step;
        // The angle is converted from Box2D's radians on both sides, so adding up degrees from
        // step to step would show here as drift.
        ASSERT_EQ(crateT->rotation(), box->GetAngle() * Mathf::Rad2Deg) << "step " << step;
        ASSERT_EQ(Body("Crate")->velocity().y, box->GetLinearVelocity().y) << "step " << step;
    }
    EXPECT_NEAR(ballT->position().y, 0.f, 0.02f);  // it did land: resting on the ground's top at -0.5
    // The crate began tilted by 30 degrees and must end flat: ground top -0.5 plus half its
    // height, 0.25, gives -0.25.
    EXPECT_NEAR(crateT->position().y, -0.25f, 0.02f);
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresGravityAndContactsButCarriesWhatRestsOnIt) {
    // The wall covers x from 1.55 to 2.05 and the platform reaches x = 2, so the two overlap from
    // the start. The ball falls at x = 0, clear of the wall.
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [
        {"name": "Wall", "position": [1.8, 0], "components": [{"type": "BoxCollider2D", "size": [0.5, 3]}]},
        {"name": "Platform", "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": [4, 0.5]}]},
        {"name": "Ball", "position": [0, 1.5], "components": [
            {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.25}]}]})"));
    Watch("Platform");
    Steps(60);
    Rigidbody2D* rb = Body("Platform");
    EXPECT_EQ(rb->position(), Vector2(0.f, 0.f));  // hit by the ball, overlapping the wall: unmoved
    EXPECT_EQ(rb->velocity(), Vector2(0.f, 0.f));
    // The platform's top at 0.25 plus the ball's radius of 0.25 gives 0.5.
    EXPECT_NEAR(Body("Ball")->position().y, 0.5f, 0.02f);  // resting on the platform, not the wall
    // Box2D makes no contact between two bodies when neither is dynamic, so the overlap with the
    // wall reports nothing. The exact list also shows that the ball landed once and did not leave
    // again.
    EXPECT_EQ(Lines("Platform"), (std::vector<std::string>{"Platform enter Ball"}));  // never the static wall

    rb->SetVelocity({1.f, 0.f});
    // 50 steps of 0.02 s make one second, so a speed of 1 carries the platform 1 unit.
    Steps(50);
    EXPECT_NEAR(rb->position().x, 1.f, 1e-4f);
    EXPECT_EQ(rb->position().y, 0.f);
    EXPECT_GT(Body("Ball")->position().x, 0.2f);  // friction carried it along, rolling
}

TEST_F(RigidbodyTest, SwitchingToKinematicStopsGravityAndBackRestoresIt) {
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [{"name": "Ball", "position": [0, 10], "components": [
        {"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}]}]})"));
    Rigidbody2D* rb = Body("Ball");
    Steps(10);
    rb->SetIsKinematic(true);
    // Read after the switch: a kinematic body keeps moving at its velocity, but gravity no longer
    // changes it.
    Vector2 held = rb->velocity();
    Steps(10);
    EXPECT_EQ(rb->velocity(), held);
    EXPECT_TRUE(rb->isKinematic());
    rb->SetIsKinematic(false);
    Steps(1);
    // One step of gravity, 9.81 * 0.02 = 0.1962, is taken from the held velocity, so the switch
    // back neither resets it nor makes up for the steps missed.
    EXPECT_FLOAT_EQ(rb->velocity().y, held.y - 9.81f * kStep);
}

// A mass set once must survive everything that makes Box2D recompute it from the shapes.
TEST_F(RigidbodyTest, MassOverrideSurvivesShapeScaleAndTypeChanges) {
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [{"name": "Ball", "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.5}]}]})"));
    Rigidbody2D* rb = Body("Ball");
    EXPECT_FLOAT_EQ(rb->mass(), Mathf::PI * 0.25f);  // by default the area at density 1
    rb->SetMass(2.f);
    // By area, radius 3 would weigh about 28.3 at density 1, so a recomputed mass could not be
    // mistaken for 2.
    Get<CircleCollider2D>("Ball")->SetRadius(3.f);
    EXPECT_FLOAT_EQ(rb->mass(), 2.f);
    Object("Ball")->transform()->SetLocalScale({2.f, 2.f, 1.f});
    // The new scale is written to the transform, and the step carries it into the body's shapes
    // before the next changes.
    Steps(1);
    // Box2D recomputes mass on a type change, on fixing the rotation and on adding a fixture with
    // density. The override has to be applied again after each of them.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    rb->SetFreezeRotation(true);
    Object("Ball")->AddComponent<BoxCollider2D>();
    EXPECT_FLOAT_EQ(rb->mass(), 2.f);
    // Asks Box2D as well, because a value remembered by the component would not show that the
    // simulation uses it.
    EXPECT_FLOAT_EQ(rb->body()->GetMass(), 2.f);
}

TEST_F(RigidbodyTest, ForcesAndImpulsesChangeVelocityByTheirAmountOverMass) {
    struct Case {
        const char* name;
        ForceMode2D mode;
        bool atOffset;
        Vector2 expectedDelta;  // after one fixed step, mass 2
    };
    // The push is (4, -2) on mass 2. An impulse changes velocity by (2, -1) at once; a force acts
    // for one step of 0.02 s and adds only (0.04, -0.02).
    const Case cases[] = {
        {"impulse", ForceMode2D::Impulse, false, {2.f, -1.f}},
        {"force", ForceMode2D::Force, false, {2.f * kStep, -1.f * kStep}},
        {"impulse at a point", ForceMode2D::Impulse, true, {2.f, -1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld tw;
        // The body starts at velocity (1, 1), so a push that replaced the velocity instead of
        // adding to it would fail.
        ASSERT_TRUE(tw.LoadText(R"({"objects": [{"name": "Ball", "components": [
            {"type": "Rigidbody2D", "gravityScale": 0, "mass": 2, "velocity": [1, 1]},
            {"type": "CircleCollider2D", "radius": 0.5}]}]})"));
        auto* rb = tw->Find("Ball")->GetComponent<Rigidbody2D>();
        if (c.atOffset) {
            // The point lies 0.5 above the centre, so the turning impulse is 0 * -2 - 0.5 * 4 =
            // -2, which is clockwise. The linear change stays the same as for a push through the
            // centre.
            rb->AddForceAtPosition({4.f, -2.f}, {0.f, 0.5f}, c.mode);
            EXPECT_LT(rb->angularVelocity(), 0.f);  // pushed right above the centre: turns clockwise
        } else {
            rb->AddForce({4.f, -2.f}, c.mode);
        }
        tw.Step(1, kStep);
        EXPECT_FLOAT_EQ(rb->velocity().x, 1.f + c.expectedDelta.x);
        EXPECT_FLOAT_EQ(rb->velocity().y, 1.f + c.expectedDelta.y);
    }
}

TEST_F(RigidbodyTest, UnsimulatedBodyNeitherMovesNorCollidesUntilSwitchedBack) {
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [
        {"name": "Held", "position": [0, 2], "components": [
            {"type": "Rigidbody2D", "simulated": false}, {"type": "BoxCollider2D", "size": [4, 0.5]}]},
        {"name": "Ball", "position": [0, 4], "components": [
            {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.25}]}]})"));
    Watch("Ball");
    // One second of free fall covers about 5 units, taking the ball from y = 4 to about -1, right
    // through the place of the held box.
    Steps(50);
    EXPECT_EQ(Body("Held")->position(), Vector2(0.f, 2.f));
    EXPECT_LT(Body("Ball")->position().y, 1.f);  // fell straight through
    EXPECT_TRUE(Lines().empty());
    // Queries must pass over the unsimulated collider too, not only contacts.
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, 2.f}), nullptr);

    Body("Held")->SetSimulated(true);
    Steps(5);
    EXPECT_LT(Body("Held")->position().y, 2.f);
}

TEST_F(RigidbodyTest, RestingBodyFallsAsleepAndWakesOnRequest) {
    // The ball starts touching: ground top at -0.5 and radius 0.5 put its centre at 0, so there is
    // no fall to wait out.
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [
        {"name": "Ground", "position": [0, -1], "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
        {"name": "Ball", "position": [0, 0], "components": [
            {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5}]}]})"));
    Rigidbody2D* rb = Body("Ball");
    EXPECT_FALSE(rb->IsSleeping());
    // Box2D lets a body sleep after half a second at rest, which is 25 of these steps; 100 leave
    // time to settle.
    Steps(100);
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_TRUE(rb->IsAwake());
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce({0.f, 5.f}, ForceMode2D::Impulse);  // forces wake
    EXPECT_FALSE(rb->IsSleeping());
}

// Two bodies with one big step between them: only continuous collision sees the plank.
TEST_F(RigidbodyTest, FastSmallBodyDoesNotTunnelThroughAThinPlank) {
    struct Case {
        const char* name;
        const char* plank;
        bool bullet;
        bool stopped;
    };
    // Box2D sweeps a dynamic body against static ones by default, but against another dynamic body
    // only if one of them is a bullet. The last case records that limit, so the pea is expected to
    // pass. The mass of 100 keeps a struck plank almost in place, so x = 3 still divides the two
    // sides.
    const Case cases[] = {
        {"static plank", R"({"type": "BoxCollider2D", "size": [0.05, 4]})", false, true},
        {"moving plank, bullet", R"({"type": "Rigidbody2D", "gravityScale": 0, "mass": 100},
                                    {"type": "BoxCollider2D", "size": [0.05, 4]})",
         true, true},
        {"moving plank, no bullet", R"({"type": "Rigidbody2D", "gravityScale": 0, "mass": 100},
                                       {"type": "BoxCollider2D", "size": [0.05, 4]})",
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld tw;
        std::string bullet = c.bullet ? "true" : "false";
        ASSERT_TRUE(tw.LoadText(std::string(R"({"objects": [
            {"name": "Plank", "position": [3, 0], "components": [)") +
                                c.plank + R"(]},
            {"name": "Pea", "components": [
                {"type": "Rigidbody2D", "gravityScale": 0, "velocity": [300, 0], "bullet": )" +
                                bullet + R"(},
                {"type": "CircleCollider2D", "radius": 0.05}]}]})"));
        // The plank is 0.05 thick and the pea 0.1 across, far less than one step's travel, so no
        // overlap at the end of a step would give the hit away.
        tw.Step(5, kStep);  // 6 m per step
        float x = tw->Find("Pea")->GetComponent<Rigidbody2D>()->position().x;
        if (c.stopped) {
            EXPECT_LT(x, 3.f);
        } else {
            EXPECT_GT(x, 3.f);
        }
    }
}

TEST_F(RigidbodyTest, WritingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [{"name": "Ball", "position": [0, 10], "components": [
        {"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}]}]})"));
    Steps(10);
    Vector2 v = Body("Ball")->velocity();
    Object("Ball")->transform()->SetPosition({5.f, 20.f, 0.f});
    Object("Ball")->transform()->SetRotation(90.f);
    Steps(1);
    Vector2 p = Body("Ball")->position();
    EXPECT_FLOAT_EQ(p.x, 5.f);
    // Box2D updates velocity first and then moves with the new one. After ten steps v.y is about
    // -1.962, the next step makes it -2.158, and the ball ends near 20 - 0.043 = 19.957.
    EXPECT_NEAR(p.y, 20.f + (v.y - 9.81f * kStep) * kStep, 1e-4f);
    EXPECT_NEAR(Body("Ball")->rotation(), 90.f, 1e-4f);
    EXPECT_FLOAT_EQ(Body("Ball")->velocity().y, v.y - 9.81f * kStep);

    Body("Ball")->SetPosition({-3.f, 0.f});  // body and transform move at once
    EXPECT_EQ(Object("Ball")->transform()->position(), Vector3(-3.f, 0.f, 0.f));
}

TEST_F(RigidbodyTest, KinematicChildFollowsItsMovingParent) {
    // Child positions are local: the shield starts at world (1, 10), and the rider sits 1 above
    // its parent. Shield and rider have their own kinematic bodies, so they must be led by the
    // hierarchy and not by the simulation.
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [
        {"name": "Carrier", "position": [0, 10], "components": [
            {"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}],
         "children": [{"name": "Shield", "position": [1, 0], "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "CircleCollider2D", "radius": 0.2}]}]},
        {"name": "Mover", "children": [{"name": "Rider", "position": [0, 1], "components": [
            {"type": "Rigidbody2D", "isKinematic": true}, {"type": "BoxCollider2D"}]}]}]})"));
    Steps(20);
    Vector2 carrier = Body("Carrier")->position();
    Vector2 shield = Body("Shield")->position();
    // The carrier falls about 0.82 in 20 steps; this makes sure it really moved, so the shield
    // checks below mean something.
    EXPECT_LT(carrier.y, 9.5f);
    EXPECT_NEAR(shield.x, carrier.x + 1.f, 1e-5f);
    EXPECT_NEAR(shield.y, carrier.y, 1e-5f);

    // The mover has no body. Only its transform is written, yet the rider's body must arrive at
    // (4, 0) + (0, 1) = (4, 1).
    Object("Mover")->transform()->SetPosition({4.f, 0.f, 0.f});
    Steps(1);
    EXPECT_EQ(Body("Rider")->position(), Vector2(4.f, 1.f));
    // The collision shape must have moved as well, not just the reported position.
    EXPECT_NE(Physics2D::OverlapPoint({4.f, 1.f}), nullptr);
}

TEST_F(RigidbodyTest, CollidersJoinTheirBodyWhateverTheComponentOrderAndLeaveItWithIt) {
    // The circle is listed before the body it belongs to, and the hat sits on a child without a
    // body of its own. Both must end up on the ball's body.
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [{"name": "Ball", "position": [0, 10], "components": [
        {"type": "CircleCollider2D"}, {"type": "Rigidbody2D"}],
        "children": [{"name": "Hat", "position": [0, 1], "components": [{"type": "BoxCollider2D"}]}]}]})"));
    Rigidbody2D* rb = Body("Ball");
    EXPECT_EQ(Get<CircleCollider2D>("Ball")->attachedRigidbody(), rb);
    EXPECT_EQ(Get<BoxCollider2D>("Hat")->attachedRigidbody(), rb);
    EXPECT_EQ(rb->attachedColliders().size(), 2u);

    tw_->Destroy(rb);
    Steps(1);
    EXPECT_EQ(Get<CircleCollider2D>("Ball")->attachedRigidbody(), nullptr);  // now static scenery
    Vector3 p = Object("Ball")->transform()->position();
    Steps(10);
    // Ten steps without a fall show that the colliders outlived their body and are no longer moved
    // by gravity.
    EXPECT_EQ(Object("Ball")->transform()->position(), p);
    EXPECT_EQ(Physics2D::OverlapPoint({p.x, p.y + 1.f}), Get<BoxCollider2D>("Hat"));

    // A body added at run time takes the scenery colliders below it back.
    Rigidbody2D* added = Object("Ball")->AddComponent<Rigidbody2D>();
    // Checked before any step: adding the body must take over the colliders at once.
    EXPECT_EQ(Get<BoxCollider2D>("Hat")->attachedRigidbody(), added);
    Steps(5);
    EXPECT_LT(Object("Ball")->transform()->position().y, p.y);
}

TEST_F(RigidbodyTest, MovePositionArrivesInOneStepAndPushesWhatIsInTheWay) {
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [
        {"name": "Pusher", "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": [1, 1]}]},
        {"name": "Ball", "position": [1.2, 0], "components": [
            {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.25}]}]})"));
    Rigidbody2D* pusher = Body("Pusher");
    // Each move covers 0.05 in 0.02 s, a speed of 2.5. The pusher's right edge starts at 0.5 and
    // the ball's left edge is at 0.95, so they meet around the ninth of the ten moves.
    for (int i = 1; i <= 10; ++i) {
        pusher->MovePosition({0.05f * static_cast<float>(i), 0.f});
        Steps(1);
        EXPECT_NEAR(pusher->position().x, 0.05f * static_cast<float>(i), 1e-5f);
    }
    EXPECT_EQ(pusher->velocity(), Vector2(0.f, 0.f));  // the move's velocity lasts one step only
    EXPECT_GT(Body("Ball")->velocity().x, 0.f);        // hit by the moving edge
}

// Sleepers are passed over by the sync in both directions; every way one can still move must reach it.
TEST_F(RigidbodyTest, SleepingBodiesFollowEveryWayTheyAreMoved) {
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [
        {"name": "Ground", "position": [0, -1], "components": [{"type": "BoxCollider2D", "size": [40, 1]}]},
        {"name": "Crate", "position": [0, -0.25], "components": [
            {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]},
        {"name": "Ball", "position": [10, 0], "components": [
            {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5}]}]})"));
    Steps(100);
    ASSERT_TRUE(Body("Crate")->IsSleeping());
    ASSERT_TRUE(Body("Ball")->IsSleeping());
    // Compares the transform with Box2D's own body, bit for bit, because a copy passed over for a
    // sleeper would leave the two sides apart.
    auto agrees = [&](const char* name) {
        Vector3 t = Object(name)->transform()->position();
        b2Vec2 b = Body(name)->body()->GetPosition();
        return t.x == b.x && t.y == b.y;
    };

    // Written while asleep, in a world where nothing else was written since the last step.
    Object("Crate")->transform()->SetPosition({3.f, -0.25f, 0.f});
    Steps(1);
    EXPECT_EQ(Body("Crate")->body()->GetPosition().x, 3.f);

    Steps(100);
    ASSERT_TRUE(Body("Crate")->IsSleeping());
    // Woken inside a step by a ball landing on it: Box2D moves it without a call of ours.
    Object("Ball")->transform()->SetPosition({3.2f, 2.f, 0.f});
    // The ball comes down 0.2 to the right of the crate's centre, still above its top, which spans
    // 2.75 to 3.25. It needs about 28 of the 60 steps to fall 1.5 units, so the loop covers the
    // crate both asleep and after the hit.
    Vector3 before = Object("Crate")->transform()->position();
    for (int step = 1; step <= 60; ++step) {
        Steps(1);
        ASSERT_TRUE(agrees("Crate")) << "step " << step;
        ASSERT_TRUE(agrees("Ball")) << "step " << step;
    }
    // Without this the loop would also pass if the crate had slept through the landing.
    EXPECT_NE(Object("Crate")->transform()->position(), before);
}

// Box2D's profile is timed by nothing: its timers are the program's own, and free.
TEST_F(RigidbodyTest, Box2DStepTimersCostNothing) {
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [
        {"name": "Ground", "position": [0, -1], "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
        {"name": "Ball", "position": [0, 4], "components": [
            {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5}]}]})"));
    const b2World& box2d = tw_->GetService<Physics2D>()->box2d();
    float timed = 0.f;  // a real timer shows some microseconds in a few of these steps at least
    for (int step = 0; step < 60; ++step) {
        Steps(1);
        // The profile describes the last step only, so it is read after each step and added up.
        const b2Profile& profile = box2d.GetProfile();
        timed += profile.step + profile.solve + profile.collide + profile.solveTOI;
    }
    EXPECT_EQ(timed, 0.f);
}

}  // namespace
}  // namespace vs
