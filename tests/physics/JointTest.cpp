/*
 * Tests hinge and distance joints: that they hold their length under a hit, that they come and go
 * with the bodies they connect, and that bad field values stop a scene from loading. The motion
 * and lifetime tests load the same two-joint scene and step it before anything else, since the
 * joints don't exist until physics has run. They then compare the number of joints inside Box2D
 * with the components left on the objects, because the two can differ: a switched-off body loses
 * its joint but the component stays.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <ostream>
#include <string>

#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/level/LevelTestKit.h"

namespace vs::test {
namespace {

// A 1 m swing hanging from a fixed point at (0, 3), and a beam with a weight on a 1.5 m rod.
constexpr const char* kJoints = R"({"objects": [
  {"id": "swing", "name": "Swing", "position": [0, 2], "components": [
    {"type": "Rigidbody2D", "mass": 2}, {"type": "BoxCollider2D", "size": [0.4, 0.4]},
    {"type": "HingeJoint2D", "anchor": [0, 1]}]},
  {"id": "beam", "name": "Beam", "position": [10, 0], "components": [
    {"type": "Rigidbody2D", "bodyType": "Static"}, {"type": "BoxCollider2D", "size": [2, 0.2]}]},
  {"name": "Weight", "position": [10, -1.5], "components": [
    {"type": "Rigidbody2D", "mass": 1}, {"type": "CircleCollider2D", "radius": 0.2},
    {"type": "DistanceJoint2D", "connectedBody": "#beam"}]}]})";

// Asks the Box2D world itself, so it counts joints that really act and not the components
// describing them.
int Box2DJoints() { return Physics2D::Current()->box2d().GetJointCount(); }

float FromPivot(TestWorld& tw, const char* name, Vector2 pivot) {
    Vector3 p = FindNamed(tw.world(), name)->transform()->position();
    return Vector2::Distance({p.x, p.y}, pivot);
}

TEST(Joints, ASwingKeepsItsLengthUnderAHit) {
    TestWorld tw;
    tw.LoadText(kJoints);
    tw.Step(2);  // the first fixed step makes the joints
    ASSERT_EQ(Box2DJoints(), 2);
    auto* swing = FindNamed(tw.world(), "Swing")->GetComponent<Rigidbody2D>();
    auto* weight = FindNamed(tw.world(), "Weight")->GetComponent<Rigidbody2D>();
    // An impulse of 30 on 2 kg is worth about 15 m/s sideways, a hard test for the hinge.
    swing->AddForce({30.f, 0.f}, ForceMode2D::Impulse);
    weight->AddForce({0.f, 12.f}, ForceMode2D::Impulse);  // a rod pushes back as well as it pulls
    // The start values lie outside the expected lengths, so the first frame replaces them.
    float swingFarthest = 0.f, swingNearest = 10.f, rodLongest = 0.f, rodShortest = 10.f;
    bool swung = false;
    for (int i = 0; i < 120; ++i) {
        // The lengths are taken after every step, because a joint that gives way briefly and
        // recovers would look fine at the end.
        tw.Step();
        float s = FromPivot(tw, "Swing", {0.f, 3.f});
        float r = FromPivot(tw, "Weight", {10.f, 0.f});
        swingFarthest = std::max(swingFarthest, s);
        swingNearest = std::min(swingNearest, s);
        rodLongest = std::max(rodLongest, r);
        rodShortest = std::min(rodShortest, r);
        // Proves that the swing really moved; a body stuck in place would pass the length checks
        // too.
        swung = swung || swing->transform()->position().x > 0.7f;
    }
    EXPECT_TRUE(swung);
    EXPECT_NEAR(swingFarthest, 1.f, 0.02f);
    EXPECT_NEAR(swingNearest, 1.f, 0.02f);
    EXPECT_NEAR(rodLongest, 1.5f, 0.02f);
    EXPECT_NEAR(rodShortest, 1.5f, 0.02f);
    EXPECT_NE(FindNamed(tw.world(), "Swing")->GetComponent<HingeJoint2D>()->jointAngle(), 0.f);
}

TEST(Joints, DestroyingTheConnectedBodyRemovesTheJointAndFreesTheOther) {
    TestWorld tw;
    tw.LoadText(kJoints);
    tw.Step(2);  // the first fixed step makes the joints
    tw->Destroy(FindNamed(tw.world(), "Beam"));
    tw.Step(2);
    EXPECT_EQ(Box2DJoints(), 1);
    GameObject* weight = FindNamed(tw.world(), "Weight");
    // The component goes along with the joint, though its own object lives on.
    EXPECT_EQ(weight->GetComponent<DistanceJoint2D>(), nullptr);
    float y = weight->transform()->position().y;
    tw.StepSeconds(0.5f);
    // Half a second of free fall is about 1.2 m, so a drop of more than 0.5 m shows that nothing
    // holds the weight.
    EXPECT_LT(weight->transform()->position().y, y - 0.5f);  // falls freely
}

// The opposite case to the test above: here the destroyed objects are the ones that carry the
// joint components.
TEST(Joints, DestroyingTheJointedBodyTakesItsJointAlong) {
    TestWorld tw;
    tw.LoadText(kJoints);
    tw.Step(2);  // the first fixed step makes the joints
    tw->Destroy(FindNamed(tw.world(), "Weight"));
    tw->Destroy(FindNamed(tw.world(), "Swing"));
    tw.Step(2);
    EXPECT_EQ(Box2DJoints(), 0);
    EXPECT_EQ(Physics2D::Current()->bodyCount(), 1u);  // the beam
}

TEST(Joints, ASwitchedOffBodyDropsTheJointAndGetsItBackWhenSwitchedOn) {
    TestWorld tw;
    tw.LoadText(kJoints);
    tw.Step(2);  // the first fixed step makes the joints
    GameObject* beam = FindNamed(tw.world(), "Beam");
    beam->SetActive(false);
    tw.Step();
    // The swing's hinge is the one left; it has nothing to do with the beam.
    EXPECT_EQ(Box2DJoints(), 1);
    beam->SetActive(true);
    tw.Step();
    EXPECT_EQ(Box2DJoints(), 2);
    EXPECT_NE(FindNamed(tw.world(), "Weight")->GetComponent<DistanceJoint2D>(), nullptr);
}

// One row of the table: the test's name, the JSON of a faulty joint, and a piece of text the load
// error must contain.
struct BadJoint {
    const char* name;
    const char* component;
    const char* message;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
void PrintTo(const BadJoint& c, std::ostream* os) { *os << c.name; }

class JointFieldChecks : public testing::TestWithParam<BadJoint> {};

TEST_P(JointFieldChecks, RefusesValuesBox2DCannotTake) {
    const BadJoint& c = GetParam();
    TestWorld tw;
    std::string error;
    // The object has the id "self" so that a row can connect the joint to its own body.
    std::string scene = std::string(R"({"objects": [{"id": "self", "name": "Thing", "components": [
        {"type": "Rigidbody2D"}, )") + c.component + "]}]}";
    EXPECT_FALSE(tw->scenes().LoadSceneFromText("Bad", scene, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

// The last argument names each test after its row, so the names must be unique and made of
// letters, digits or underscores. The anchor 1e39 is beyond the largest float, about 3.4e38,
// whereas 1e30 would fit and is refused all the same.
INSTANTIATE_TEST_SUITE_P(
    Table, JointFieldChecks,
    testing::Values(BadJoint{"NegativeDistance", R"({"type": "DistanceJoint2D", "distance": -1})", "distance"},
                    BadJoint{"HugeDistance", R"({"type": "DistanceJoint2D", "distance": 1e30})", "expected a number"},
                    BadJoint{"InfiniteAnchor", R"({"type": "HingeJoint2D", "anchor": [1e39, 0]})", "anchor"},
                    BadJoint{"LimitsTheWrongWayRound", R"({"type": "HingeJoint2D", "limits": {"min": 10, "max": -10}})",
                             "min must not be above max"},
                    BadJoint{"UnknownMotorField", R"({"type": "HingeJoint2D", "motor": {"speed": 1}})",
                             "unknown field \"speed\""},
                    BadJoint{"NegativeTorque", R"({"type": "HingeJoint2D", "motor": {"maxMotorTorque": -5}})",
                             "maxMotorTorque"},
                    BadJoint{"ConnectedToItself", R"({"type": "HingeJoint2D", "connectedBody": "#self"})",
                             "to itself"}),
    [](const testing::TestParamInfo<BadJoint>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vs::test
