/*
 * Throws vegetables in a small level built from JSON and checks what their special abilities do to
 * the flight, the log and the objects in the world. A typical test opens the level with one
 * template, launches the vegetable, holds it at a known velocity and taps, then reads the result
 * in that same frame. The order is fixed: OpenWith fills the pointers the launch helper relies on,
 * and the launch has to come before a tap that is meant to fire. The last two tests drive single
 * components in a bare TestWorld, with no slingshot.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Button.h"
#include "game/sling/ISpecialAbility.h"
#include "game/sling/TomatoCollision.h"
#include "game/sling/TouchController.h"
#include "tests/level/LevelTestKit.h"
#include "tests/scenarios/SlingFixture.h"

namespace vs::test {
namespace {

// A level with one shipped vegetable on the slingshot, the touch controller wired to an ability button.
class AbilityTest : public SlingFixture {
protected:
    // The name is spliced in right after the @, so "Pepper" loads the template @Pepper under the
    // object name Veg. The Tomato named Spare gives the level a second bird, so the tested one is
    // not the last.
    void OpenWith(const std::string& vegetable) {
        std::string json = R"({"objects": [
          {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
           "components": [{"type": "Camera", "orthographicSize": 5.4}, {"type": "CameraFollow"}]},
          {"name": "Ground", "position": [8, -4.6], "components": [{"type": "BoxCollider2D", "size": [80, 1.2]}]},
          {"template": "@Slingshot", "id": "sling", "name": "Slingshot", "position": [-5, -2.72], "components": [
            {"type": "SlingShot", "LeftSlingshotOrigin": "#sling/LeftOrigin", "RightSlingshotOrigin": "#sling/RightOrigin",
             "BirdWaitPosition": "#sling/WaitPosition", "ThrowSpeed": 7}]},
          {"id": "button", "name": "AbilityButton", "components": [{"type": "Button"}]},
          {"id": "touch", "name": "TouchController", "components": [
            {"type": "TouchController", "specialAbilityButton": "#button"}]},
          {"id": "game", "name": "GameManager", "components": [{"type": "GameManager", "slingshot": "#sling", "cameraFollow": "#camera"}]},
          {"template": "@)" + vegetable + R"(", "name": "Veg", "position": [-7, -3.7], "components": [
            {"type": "Bird", "touchController": "#touch"}]},
          {"template": "@Tomato", "name": "Spare", "position": [-8, -3.7], "components": [
            {"type": "Bird", "touchController": "#touch"}]}]})";
        ASSERT_TRUE(tw.LoadText(json));
        // One frame runs before the lookups, so the pointers are taken from a level that has
        // already been stepped.
        tw.Step();
        sling = tw->Find("Slingshot")->GetComponent<SlingShot>();
        touch = tw->Find("TouchController")->GetComponent<TouchController>();
        veg = tw->Find("Veg");
        rb = veg->GetComponent<Rigidbody2D>();
        ability = veg->GetComponent<ISpecialAbility>();
    }
    // A whole click spread over two frames, so press and release never fall into the same one.
    // World point (0, 3) is inside the camera's view, which reaches 5.4 units up and down, and far
    // from the slingshot at x = -5, so the press does not start a pull.
    void Tap() {
        input().InjectPointerDown(Screen({0.f, 3.f}));
        tw.Step();
        input().InjectPointerUp(Screen({0.f, 3.f}));
        tw.Step();
    }
    // Launches, lets it fly a moment, then holds it in the air with a known velocity: no gravity, so the
    // fixed steps of the tap's frame leave that velocity as it is.
    void LaunchAndHold(Vector2 velocity) {
        // The order matters: the launch sets a velocity of its own, so gravity and velocity are
        // overridden only once the vegetable is in the air.
        BringBird();
        Pull({-6.3f, -2.5f});
        tw.Step(10);
        rb->SetGravityScale(0.f);
        rb->SetVelocity(velocity);
    }
    // The tap's frame only: pointer down, one frame.
    void TapFrame() {
        // The pointer is still down on return. A test that goes on to tap again has to release it
        // first, as the tomato test does.
        input().InjectPointerDown(Screen({0.f, 3.f}));
        tw.Step();
    }
    // With mass 1 a change of velocity has the same number as the impulse behind it, and without
    // gravity a body the blast misses stays at exactly zero.
    Rigidbody2D* Body(Vector2 at) {
        GameObject* go = tw->CreateGameObject("Target");
        go->transform()->SetPosition({at.x, at.y, 0.f});
        auto* body = go->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0.f);
        body->SetMass(1.f);
        auto* circle = go->AddComponent<CircleCollider2D>();
        circle->SetRadius(0.05f);
        circle->SetIsTrigger(true);  // found by the blast's query, never touched by the flight
        return body;
    }

    // These pointers are borrowed from the world and null until OpenWith has run. Those to the
    // vegetable and its components must not be used once it is destroyed, which the tomato's
    // ability does to its own object.
    TouchController* touch = nullptr;
    GameObject* veg = nullptr;
    Rigidbody2D* rb = nullptr;
    ISpecialAbility* ability = nullptr;
};

TEST_F(AbilityTest, ATapBeforeTheLaunchOrAfterTheDeathFiresNothing) {
    OpenWith("Cucumber");
    BringBird();
    Tap();
    EXPECT_FALSE(ability->IsAbilityUsed());
    EXPECT_FALSE(tw->Find("AbilityButton")->GetComponent<Button>()->interactable);
    Pull({-6.3f, -2.5f});
    // The 600-frame cap keeps a bird that never dies from hanging the test; the assertion after
    // the loop then reports it.
    for (int i = 0; i < 600 && !veg->GetComponent<Bird>()->isDead(); ++i) tw.Step();
    ASSERT_TRUE(veg->GetComponent<Bird>()->isDead());
    Tap();
    EXPECT_FALSE(ability->IsAbilityUsed());
    EXPECT_EQ(tw.log().Count("Salatalık zıplıyor!"), 0);
}

TEST_F(AbilityTest, ASecondTapInFlightDoesNothingAndTheButtonGreysOut) {
    OpenWith("Cucumber");
    LaunchAndHold({3.f, 0.f});
    auto* button = tw->Find("AbilityButton")->GetComponent<Button>();
    EXPECT_TRUE(button->interactable);
    Tap();
    // The first tap has turned (3, 0) into (3, 5). A second jump would make the upward speed 10,
    // so comparing with this copy shows that the second tap changed nothing.
    Vector2 after = rb->velocity();
    EXPECT_TRUE(ability->IsAbilityUsed());
    EXPECT_FALSE(button->interactable);
    Tap();
    EXPECT_EQ(tw.log().Count("Salatalık zıplıyor!"), 1);
    EXPECT_NEAR(rb->velocity().y, after.y, 1e-4f);
}

// Both routes to the ability run before the same frame ends. Pepper doubles the sideways speed, so
// firing once gives 3 to 6, while firing twice would give 12 and a second log line.
TEST_F(AbilityTest, ATapOnTheButtonReachesTheControllerTwiceAndFiresOnce) {
    OpenWith("Pepper");
    LaunchAndHold({3.f, -1.f});
    touch->ActivateSpecialAbilities();  // the button's click, in the same frame as the tap below
    TapFrame();
    EXPECT_EQ(tw.log().Count("Biberin özel yeteneği aktif!"), 1);
    EXPECT_NEAR(rb->velocity().x, 6.f, 1e-3f);
}

// One row of the table: the velocity held before the tap, the one expected a frame later, and the
// log line that must appear exactly once. The name becomes part of the test's name, so it has to
// be unique and made of letters, digits or underscores.
struct VelocityCase {
    const char* name;
    const char* vegetable;
    Vector2 before;
    Vector2 after;
    const char* logLine;
};

class AbilityVelocity : public AbilityTest, public ::testing::WithParamInterface<VelocityCase> {};

// Only the press frame runs before the check. With gravity off, the difference between the two
// velocities comes from the ability alone.
TEST_P(AbilityVelocity, ChangesTheFlightAsTheVegetableDoes) {
    const VelocityCase& c = GetParam();
    OpenWith(c.vegetable);
    LaunchAndHold(c.before);
    TapFrame();
    EXPECT_NEAR(rb->velocity().x, c.after.x, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, c.after.y, 1e-3f);
    EXPECT_EQ(tw.log().Count(c.logLine), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AbilityVelocity,
    ::testing::Values(
        // Mass 2 and a jump impulse of 10: 5 units/s more upward speed.
        VelocityCase{"DefaultCucumberGainsFiveUpward", "Cucumber", {3.f, -1.f}, {3.f, 4.f}, "Salatalık zıplıyor!"},
        VelocityCase{"DefaultPepperDoublesVxAndKeepsVy", "Pepper", {3.f, -1.f}, {6.f, -1.f}, "Biberin özel yeteneği aktif!"},
        // speedBoost untuned (0) stops it sideways; SpeedBoosty 2 turns a fall at 3 into a rise at 6.
        VelocityCase{"UntunedPotatoStopsSidewaysAndBounces", "Potato", {3.f, -3.f}, {0.f, 6.f},
                     "Patatesin özel yeteneği aktif!"}),
    [](const ::testing::TestParamInfo<VelocityCase>& p) { return std::string(p.param.name); });

// The bodies sit on either side of the blast's reach, both level with the tomato, so a push on the
// near one has no vertical part. An impulse of 1 on mass 1 gives the expected speed of 1.
TEST_F(AbilityTest, TheTomatoPushesABodyHalfAUnitAwayAndLeavesOneAtOneAndAHalf) {
    OpenWith("Tomato");
    // Drifting slowly straight at the near body: alive (faster than the rest test) and on its line.
    LaunchAndHold({0.3f, 0.f});
    // The position is copied now because the tomato no longer exists after the tap. Its drift of
    // 0.3 units a second over the next two frames barely changes the distances of 0.5 and 1.5.
    Vector3 p = veg->transform()->position();
    Rigidbody2D* near = Body({p.x + 0.5f, p.y});
    Rigidbody2D* far = Body({p.x + 1.5f, p.y});
    tw.Step();
    TapFrame();
    EXPECT_NEAR(near->velocity().x, 1.f, 1e-3f);
    EXPECT_NEAR(near->velocity().y, 0.f, 1e-3f);
    EXPECT_EQ(far->velocity(), (Vector2{0.f, 0.f}));
    EXPECT_EQ(tw->Find("Veg"), nullptr);  // gone with its explosion
    EXPECT_EQ(CountNamed(tw.world(), "TomatoSplat"), 1);
    // The controller stays armed for the gone tomato: a later tap only reports it.
    input().InjectPointerUp(Screen({0.f, 3.f}));
    // This frame takes in the release, so the Tap that follows counts as a new press.
    tw.Step();
    Tap();
    EXPECT_EQ(tw.log().Count("Fırlatılan kuş bulunamadı!"), 1);
    tw.StepSeconds(3.2f);
    EXPECT_EQ(CountNamed(tw.world(), "TomatoSplat"), 0);
    EXPECT_EQ(CountNamed(tw.world(), "TomatoExplosion"), 0);
}

// The seeds are counted by name straight after the press frame, so all twenty must have been
// created within it. Their directions are not fixed; the test only bounds them: no downward speed,
// and at most 10 units a second overall, with a little slack for rounding.
TEST_F(AbilityTest, ThePomegranateReleasesTwentySeedsInOneFrameNoneMovingDown) {
    OpenWith("Pomegranate");
    LaunchAndHold({4.f, -2.f});
    TapFrame();
    int seeds = 0;
    for (GameObject* o : tw->objects()) {
        if (o->name != "NarSeed") continue;
        ++seeds;
        Vector2 v = o->GetComponent<Rigidbody2D>()->velocity();
        EXPECT_GE(v.y, 0.f);
        EXPECT_LE(v.magnitude(), 10.f + 1e-3f);
    }
    EXPECT_EQ(seeds, 20);
    EXPECT_NEAR(rb->velocity().x, 4.f, 1e-3f);  // the pomegranate itself flies on
}

TEST_F(AbilityTest, TheCherryTomatoBurstsIntoItsEffect) {
    OpenWith("CherryTomato");
    LaunchAndHold({3.f, 0.f});
    TapFrame();
    EXPECT_EQ(CountNamed(tw.world(), "CherryBurst"), 1);
    EXPECT_EQ(tw.log().Count(" Chery domates yeteneği kullandı!"), 1);
}

// The stored value is written before the level opens, so the waiting tomato must already carry it:
// 4 instead of its default 3. Later changes to the store are expected on the body after a single
// frame, with no reload.
TEST_F(AbilityTest, AStoredMassIsOnTheWaitingVegetableAndAChangeTakesTheNextIdleFrame) {
    SaveStore::Instance().SetFloat("Tomato_Mass", 4.f);
    OpenWith("Tomato");
    BringBird();
    EXPECT_FLOAT_EQ(rb->mass(), 4.f);
    SaveStore::Instance().SetFloat("Tomato_Mass", 5.5f);
    tw.Step();
    EXPECT_FLOAT_EQ(rb->mass(), 5.5f);
    // A vegetable with no stored value uses its own default.
    SaveStore::Instance().DeleteAll();
    tw.Step();
    EXPECT_FLOAT_EQ(rb->mass(), 3.f);
}

}  // namespace
}  // namespace vs::test

namespace vs::test {
namespace {

// Contacts are handed to the component directly, so no real collision has to be staged. The pig
// and the brick each add a splash, even without a frame between them, which makes two.
TEST(TomatoCollisionTest, APigOrBrickContactSplashesForEightTenthsOfASecondAndOthersDoNothing) {
    TestWorld tw;
    ASSERT_TRUE(tw.LoadText(R"({"objects": [{"template": "@Tomato", "name": "Veg", "position": [0, 5]}]})"));
    tw.Step();
    auto* splash = tw->Find("Veg")->GetComponent<TomatoCollision>();
    ASSERT_NE(splash, nullptr);
    splash->OnCollisionEnter2D(ContactFrom(Mover(tw.world(), {}, "Untagged")));
    EXPECT_EQ(CountNamed(tw.world(), "TomatoSplash"), 0);
    splash->OnCollisionEnter2D(ContactFrom(Mover(tw.world(), {}, "Pig")));
    splash->OnCollisionEnter2D(ContactFrom(Mover(tw.world(), {}, "Brick")));
    EXPECT_EQ(CountNamed(tw.world(), "TomatoSplash"), 2);
    // The two waits bracket the lifetime: both splashes still exist after 0.75 s and both are gone
    // after 0.85 s.
    tw.StepSeconds(0.75f);
    EXPECT_EQ(CountNamed(tw.world(), "TomatoSplash"), 2);
    tw.StepSeconds(0.1f);
    EXPECT_EQ(CountNamed(tw.world(), "TomatoSplash"), 0);
}

// The body starts at y = 5 but is expected at exactly y = 2, so the height held is not the one it
// was placed at. Sideways motion stays free: 2 units a second for one second gives x near 2.
TEST(HavadaKalmaTest, HoldsItsHeightWhileMovingSideways) {
    TestWorld tw;
    ASSERT_TRUE(tw.LoadText(R"({"objects": [{"name": "Floater", "position": [0, 5], "components": [
        {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.2}, {"type": "HavadaKalma"}]}]})"));
    GameObject* floater = tw->Find("Floater");
    floater->GetComponent<Rigidbody2D>()->SetVelocity({2.f, 0.f});
    tw.StepSeconds(1.f);
    Vector3 p = floater->transform()->position();
    EXPECT_FLOAT_EQ(p.y, 2.f);
    EXPECT_NEAR(p.x, 2.f, 0.1f);
}

}  // namespace
}  // namespace vs::test
