/*
 * Checks two kinds of boss health and the movers that read them: damage from contacts, the single
 * payment for a kill, the hurt animation and the flights chosen by remaining health. Each test
 * registers templates, loads a scene built by BossScene and steps once so that components start
 * before they are used. Damage is mostly given by calling the handlers or TakeDamage directly,
 * while one test lets physics make the contact. A killed boss stays in the world until the next
 * step, so repeated hits in one frame are possible, and looking it up later gives null.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Slider.h"
#include "game/level/BossABCD.h"
#include "game/level/BossBrom.h"
#include "game/level/BossBromHealth.h"
#include "game/level/BossHealth.h"
#include "game/level/BossMovement.h"
#include "game/sling/Bird.h"
#include "tests/level/LevelTestKit.h"

namespace vs::test {
namespace {

// Way-points left and right of a boss at the origin: A and B to the left, C and D to the right.
constexpr const char* kWaypoints = R"(
  {"name": "A", "tag": "PointA", "position": [-6, 3]}, {"name": "B", "tag": "PointB", "position": [-3, 3]},
  {"name": "C", "tag": "PointC", "position": [3, 3]}, {"name": "D", "tag": "PointD", "position": [6, 3]})";

// Call this before LoadText, since scenes refer to these templates as @TestPopup and @TestBurst.
// The burst emits for 1 s and its particles live at most 0.5 s, which sets the 1.5 s that the
// clean-up test works with.
void AddBossTemplates(TestWorld& tw) {
    AddPopupTemplate(tw);
    std::string error;
    EXPECT_TRUE(tw->templates().AddFromText("TestBurst", R"({"name": "Burst", "components": [
        {"type": "ParticleSystem", "duration": 1, "loop": false, "playOnAwake": false, "startLifetime": [0.2, 0.5]}]})",
                                            &error))
        << error;
}

// A boss at the origin without gravity (until a mover switches it on) and with a health bar.
std::string BossScene(const std::string& components, const std::string& extraObjects = "") {
    // Both arguments are pasted into the JSON as they are: components is a comma-separated list
    // that ends the boss's own components, and extraObjects has to begin with a comma because it
    // follows the way-points. The ids let components refer to #bar and #boss.
    return std::string(R"({"objects": [)") + kScoreKeeperObject + "," + kWaypoints + extraObjects +
           R"(, {"id": "bar", "name": "Bar", "components": [{"type": "Slider"}]},
           {"id": "boss", "name": "Boss", "tag": "Pig", "components": [
             {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.8},
             {"type": "TrailRenderer"}, {"type": "Animator"}, )" +
           components + "]}]}";
}

GameObject* Boss(TestWorld& tw) { return FindNamed(tw.world(), "Boss"); }

// A projectile that has come to rest: thrown, then still for a physics step.
Rigidbody2D* RestingBird(TestWorld& tw, Vector2 pushedWith) {
    // The order matters: a step lets the Bird start, the throw comes next, and two still steps
    // without gravity bring it to rest. Only then is the speed set, which gives a dead projectile
    // that still moves, so a contact with it carries speed and only the health's own check can
    // refuse the damage.
    Rigidbody2D* body = Mover(tw.world(), {}, "Bird");
    auto* bird = body->gameObject()->AddComponent<Bird>();
    tw.Step();
    bird->OnThrow();
    body->SetGravityScale(0.f);
    tw.Step(2);
    EXPECT_TRUE(bird->isDead());
    body->SetVelocity(pushedWith);
    return body;
}

// One contact with a boss of 1000 health. With restingBird set the tag column is not used, since
// RestingBird makes its own body tagged Bird.
struct DamageCase {
    const char* name;
    const char* health;  // BossHealth or BossBromHealth
    const char* tag;
    float speed;
    bool restingBird;
    float damage;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class BossDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(BossDamage, HurtsByTheOtherBodysSpeed) {
    const DamageCase& c = GetParam();
    TestWorld tw;
    AddBossTemplates(tw);
    tw.LoadText(BossScene(std::string(R"({"type": ")") + c.health + R"(", "maxHealth": 1000})"));
    tw.Step();
    Rigidbody2D* other = c.restingBird ? RestingBird(tw, {c.speed, 0.f}) : Mover(tw.world(), {c.speed, 0.f}, c.tag);
    // Looks the health up at each call and returns it from whichever of the two classes the row
    // put on the boss.
    auto health = [&] {
        if (auto* h = Boss(tw)->GetComponent<BossHealth>()) return h->currentHealth;
        return Boss(tw)->GetComponent<BossBromHealth>()->currentHealth;
    };
    for (Behaviour* b : Boss(tw)->GetComponents<Behaviour>()) b->OnCollisionEnter2D(ContactFrom(other));
    EXPECT_FLOAT_EQ(health(), 1000.f - c.damage);
}

// Damage is ten times the other body's speed, so 3 costs 30 and 8 costs 80. The two classes differ
// over a projectile at rest: BossHealth ignores it, while BossBromHealth takes 20 from one pushed
// at 2.
INSTANTIATE_TEST_SUITE_P(
    Table, BossDamage,
    testing::Values(DamageCase{"FlyingBlock", "BossHealth", "Brick", 3.f, false, 30.f},
                    DamageCase{"LiveProjectile", "BossHealth", "Bird", 8.f, false, 80.f},
                    DamageCase{"RestingProjectileDoesNothing", "BossHealth", "Bird", 2.f, true, 0.f},
                    DamageCase{"OtherTagsDoNothing", "BossHealth", "Pig", 9.f, false, 0.f},
                    DamageCase{"BromFlyingBlock", "BossBromHealth", "Brick", 3.f, false, 30.f},
                    DamageCase{"BromHurtByRestingProjectile", "BossBromHealth", "Bird", 2.f, true, 20.f},
                    DamageCase{"BromOtherTagsDoNothing", "BossBromHealth", "Untagged", 9.f, false, 0.f}),
    [](const testing::TestParamInfo<DamageCase>& p) { return std::string(p.param.name); });

TEST(BossHealth, SceneryWithoutABodyDoesNoDamageAndTheBarFollowsTheHealth) {
    TestWorld tw;
    AddBossTemplates(tw);
    tw.LoadText(BossScene(R"({"type": "BossHealth", "maxHealth": 700, "healthBar": "#bar"})"));
    tw.Step();
    auto* health = Boss(tw)->GetComponent<BossHealth>();
    auto* bar = FindNamed(tw.world(), "Bar")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(bar->maxValue(), 700.f);
    EXPECT_FLOAT_EQ(bar->value(), 700.f);
    GameObject* rock = tw->CreateGameObject("Rock");
    // The rock carries a tag that normally hurts, so only its missing body can be what spares the
    // boss.
    rock->tag = "Brick";
    health->OnCollisionEnter2D(ContactFromScenery(rock));
    EXPECT_FLOAT_EQ(health->currentHealth, 700.f);
    health->TakeDamage(125.5f);
    EXPECT_FLOAT_EQ(bar->value(), 574.5f);
}

// The kill pays once even when a second contact lands in the same frame; the burst outlives the boss by
// its duration plus the particles' longest lifetime.
TEST(BossHealth, AKillPays2000OnceWithOnePopupAndABurstThatCleansUp) {
    TestWorld tw;
    AddBossTemplates(tw);
    tw.LoadText(BossScene(
        R"({"type": "BossHealth", "maxHealth": 100, "ScoreTextPrefab": "@TestPopup", "particlePrefab": "@TestBurst"})"));
    tw.Step();
    auto* health = Boss(tw)->GetComponent<BossHealth>();
    Rigidbody2D* first = Mover(tw.world(), {12.f, 0.f}, "Bird");
    Rigidbody2D* second = Mover(tw.world(), {9.f, 0.f}, "Brick");
    // Speed 12 makes 120 damage against 100 health, so this contact kills. The next contact and
    // the direct damage reach a boss that is already dead but not yet removed, and must not pay
    // again.
    health->OnCollisionEnter2D(ContactFrom(first));
    health->OnCollisionEnter2D(ContactFrom(second));
    health->TakeDamage(50.f);
    EXPECT_EQ(CurrentScore(), 2000);
    EXPECT_EQ(CountNamed(tw.world(), "Popup"), 1);
    EXPECT_EQ(CountNamed(tw.world(), "Burst"), 1);
    tw.Step();
    EXPECT_EQ(Boss(tw), nullptr);
    // About 1.42 s have passed after this, just short of the burst's 1.5 s. The further 0.2 s goes
    // past it.
    tw.StepSeconds(1.4f);
    EXPECT_EQ(CountNamed(tw.world(), "Burst"), 1);
    tw.StepSeconds(0.2f);
    EXPECT_EQ(CountNamed(tw.world(), "Burst"), 0);
}

// A real throw: a heavy projectile flies into a weak boss and kills it in its first contact.
TEST(BossHealth, AThrownProjectileKillsTheBoss) {
    TestWorld tw;
    AddBossTemplates(tw);
    tw.LoadText(BossScene(R"({"type": "BossHealth", "maxHealth": 40, "ScoreTextPrefab": "@TestPopup"})"));
    Rigidbody2D* shot = Mover(tw.world(), {10.f, 0.f}, "Bird");
    // The radii add up to 1.1, so from 3 away the shot has 1.9 to cover. At speed 10 that takes
    // about 0.19 s, well within the half second stepped below.
    shot->transform()->SetPosition({-3.f, 0.f});
    shot->gameObject()->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    shot->SetMass(50.f);  // heavy enough to barely slow down in the hit
    tw.StepSeconds(0.5f);
    EXPECT_EQ(Boss(tw), nullptr);
    EXPECT_EQ(CurrentScore(), 2000);
    EXPECT_EQ(CountNamed(tw.world(), "Popup"), 1);
}

// One health value and the flight that the named mover must choose for it.
struct PhaseCase {
    const char* name;
    const char* mover;
    float health;
    int direction;  // of the first frame's x step: 0 rests, +1 towards C, -1 towards B
};

void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }

class BossPhases : public testing::TestWithParam<PhaseCase> {};

TEST_P(BossPhases, TheIntegerHealthPicksTheFlight) {
    const PhaseCase& c = GetParam();
    TestWorld tw;
    AddBossTemplates(tw);
    tw.LoadText(BossScene(std::string(R"({"type": "BossHealth", "maxHealth": 1000}, {"type": ")") + c.mover +
                          R"(", "animator": "#boss"})"));
    tw.Step();
    auto* health = Boss(tw)->GetComponent<BossHealth>();
    auto* body = Boss(tw)->GetComponent<Rigidbody2D>();
    // Written straight to the field after start-up, so no hit or death handling runs and the mover
    // simply finds this value on its next frame.
    health->currentHealth = c.health;
    float x = Boss(tw)->transform()->position().x;
    tw.Step();
    float dx = Boss(tw)->transform()->position().x - x;
    bool flying = c.direction != 0;
    // Resting and flying differ in three things that have to change together: gravity is on only
    // at rest, the trail only in flight, and x moves only in flight.
    EXPECT_EQ(body->gravityScale(), flying ? 0.f : 1.f);
    EXPECT_EQ(Boss(tw)->GetComponent<TrailRenderer>()->enabled(), flying);
    int direction = dx > 0.f ? 1 : dx < 0.f ? -1 : 0;
    EXPECT_EQ(direction, c.direction) << dx;
}

// The fraction is dropped before comparing: 599.9 counts as 599 and starts the flight, while 600
// rests. Likewise 350.9 counts as 350 and takes the long route, while 351 still flies between C
// and D. BossBrom starts below 450 and keeps to C and D even at 20.
INSTANTIATE_TEST_SUITE_P(
    Table, BossPhases,
    testing::Values(PhaseCase{"Full", "BossABCD", 1000.f, 0}, PhaseCase{"Exactly600Rests", "BossABCD", 600.f, 0},
                    PhaseCase{"JustBelow600FliesToC", "BossABCD", 599.9f, +1},
                    PhaseCase{"At351StillBetweenCAndD", "BossABCD", 351.f, +1},
                    PhaseCase{"At350Point9TheLongRouteToB", "BossABCD", 350.9f, -1},
                    PhaseCase{"DeadDoesNothing", "BossABCD", 0.f, 0},
                    PhaseCase{"BromAt450Rests", "BossBrom", 450.f, 0},
                    PhaseCase{"BromAt449FliesToC", "BossBrom", 449.f, +1},
                    PhaseCase{"BromLowStillOnlyCAndD", "BossBrom", 20.f, +1}),
    [](const testing::TestParamInfo<PhaseCase>& p) { return std::string(p.param.name); });

// The long route: B, D, C, A and round again, at speedNormal towards A and B, speeducus towards C and D.
TEST(BossABCD, TheLongRouteVisitsBDCAInTurnAtEachLegsSpeed) {
    TestWorld tw;
    AddBossTemplates(tw);
    // A health of 300 is in the long-route range from the start, so no damage is needed.
    tw.LoadText(BossScene(R"({"type": "BossHealth", "maxHealth": 300},
        {"type": "BossABCD", "speeducus": 6, "speedNormal": 12})"));
    tw.Step();
    auto* mover = Boss(tw)->GetComponent<BossABCD>();
    std::vector<char> legs{mover->CurrentLeg()};
    std::vector<float> steps;
    // One round and the second arrival at B take roughly 3.4 s, about 200 frames, so the limit of
    // 600 only ends the loop if the boss gets stuck.
    for (int frame = 0; frame < 600 && legs.size() < 6; ++frame) {
        Vector3 before = Boss(tw)->transform()->position();
        char leg = mover->CurrentLeg();
        tw.Step();
        float moved = Vector3::Distance(Boss(tw)->transform()->position(), before);
        // A frame in which the leg changes is not measured, since its movement may be cut short at
        // the way-point. The first frame wholly inside a leg gives that leg's step, so steps and
        // legs keep matching indices.
        if (mover->CurrentLeg() != leg) {
            legs.push_back(mover->CurrentLeg());
        } else if (steps.size() < legs.size()) {
            steps.push_back(moved);  // one full step of each leg
        }
    }
    EXPECT_EQ(std::string(legs.begin(), legs.end()), "BDCABD");
    ASSERT_GE(steps.size(), 4u);
    const float dt = 1.f / 60.f;
    EXPECT_NEAR(steps[0], 12.f * dt, 1e-4f);  // to B
    EXPECT_NEAR(steps[1], 6.f * dt, 1e-4f);   // to D
    EXPECT_NEAR(steps[2], 6.f * dt, 1e-4f);   // to C
    EXPECT_NEAR(steps[3], 12.f * dt, 1e-4f);  // to A
}

TEST(BossABCD, TheShuttleStopsWhenTheBossTakesToTheAir) {
    TestWorld tw;
    AddBossTemplates(tw);
    tw.LoadText(BossScene(R"({"type": "BossHealth", "maxHealth": 1000}, {"type": "BossABCD"},
        {"type": "BossMovement", "pointA": "#left", "pointB": "#right", "speed": 3})",
                          R"(, {"id": "left", "name": "L", "position": [-1, 0]},
                             {"id": "right", "name": "R", "position": [1, 0]})"));
    tw.Step();
    auto* shuttle = Boss(tw)->GetComponent<BossMovement>();
    EXPECT_TRUE(shuttle->enabled());
    // This leaves 550, under the 600 at which BossABCD takes off, and the next step must turn the
    // ground shuttle off so that two movers do not both steer the boss.
    Boss(tw)->GetComponent<BossHealth>()->TakeDamage(450.f);
    tw.Step();
    EXPECT_FALSE(shuttle->enabled());
}

TEST(BossABCD, WithoutAHealthItLogsOnceAndNeverMoves) {
    TestWorld tw;
    AddBossTemplates(tw);
    tw.LoadText(BossScene(R"({"type": "BossABCD"})"));
    // Thirty frames with a single log line show that the missing health is reported once, not on
    // every frame.
    tw.Step(30);
    EXPECT_EQ(tw.log().Count("BossHealth scripti bu nesnede bulunamıyor."), 1);
    EXPECT_FLOAT_EQ(Boss(tw)->transform()->position().x, 0.f);
}

TEST(BossABCD, AWayPointThatDisappearsLeavesTheBossHoveringWithAWarning) {
    TestWorld tw;
    AddBossTemplates(tw);
    tw.LoadText(BossScene(R"({"type": "BossHealth", "maxHealth": 500}, {"type": "BossABCD"})"));
    tw.Step();
    tw->Destroy(FindNamed(tw.world(), "C"));
    // The removal takes effect in this step, so the position is taken after it and the three steps
    // that follow must not change it.
    tw.Step();
    Vector3 where = Boss(tw)->transform()->position();
    tw.Step(3);
    EXPECT_EQ(Boss(tw)->transform()->position(), where);
    // At least three, because the step that removed the point may have logged a warning as well.
    EXPECT_GE(tw.log().Count("Points C or D are not assigned!"), 3);
}

// The health a hit leaves behind and whether that hit must start the hurt animation.
struct HurtLookCase {
    const char* name;
    const char* health;
    float healthAfter;
    bool hurtLook;
};

void PrintTo(const HurtLookCase& c, std::ostream* os) { *os << c.name; }

class BossHurtLook : public testing::TestWithParam<HurtLookCase> {};

// "damage_anim" comes with a hit only while the health is above 0 and below the health's threshold.
TEST_P(BossHurtLook, StartsBelowEachHealthsThreshold) {
    const HurtLookCase& c = GetParam();
    TestWorld tw;
    AddBossTemplates(tw);
    tw.LoadText(BossScene(std::string(R"({"type": ")") + c.health + R"(", "maxHealth": 1000})"));
    // Nothing leads out of the damage state, so once the trigger fires the animator is still there
    // when the state is read after the step.
    Boss(tw)->GetComponent<Animator>()->runtimeAnimatorController = ParseController(tw, R"({
      "parameters": {"damage_anim": "trigger"},
      "layers": [{"name": "Base Layer", "states": [{"name": "idle"}, {"name": "damage"}],
        "transitions": [{"from": "Any State", "to": "damage", "when": [{"trigger": "damage_anim"}]}]}]})");
    tw.Step();
    // The scene holds one of the two health classes, so one lookup gives null and a single hit is
    // dealt. From 1000, taking 1000 - 449 leaves exactly 449.
    if (auto* h = Boss(tw)->GetComponent<BossHealth>()) h->TakeDamage(1000.f - c.healthAfter);
    if (auto* h = Boss(tw)->GetComponent<BossBromHealth>()) h->TakeDamage(1000.f - c.healthAfter);
    tw.Step();
    ASSERT_NE(Boss(tw), nullptr);
    EXPECT_EQ(Boss(tw)->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name,
              c.hurtLook ? "damage" : "idle");
}

INSTANTIATE_TEST_SUITE_P(Table, BossHurtLook,
                         testing::Values(HurtLookCase{"At450NotYet", "BossHealth", 450.f, false},
                                         HurtLookCase{"Below450", "BossHealth", 449.f, true},
                                         HurtLookCase{"BromAt300NotYet", "BossBromHealth", 300.f, false},
                                         HurtLookCase{"BromBelow250", "BossBromHealth", 249.f, true}),
                         [](const testing::TestParamInfo<HurtLookCase>& p) { return std::string(p.param.name); });

TEST(BossBromHealth, StartsAt500AndAKillPaysOnce) {
    TestWorld tw;
    AddBossTemplates(tw);
    tw.LoadText(BossScene(R"({"type": "BossBromHealth", "ScoreTextPrefab": "@TestPopup"})"));
    tw.Step();
    auto* health = Boss(tw)->GetComponent<BossBromHealth>();
    EXPECT_FLOAT_EQ(health->currentHealth, 500.f);
    // Leaves 1 health. The next hit takes it to -4 and kills, and the last one comes in the same
    // frame and must not pay a second time.
    health->TakeDamage(499.f);
    health->TakeDamage(5.f);
    health->TakeDamage(5.f);
    EXPECT_EQ(CurrentScore(), 2000);
    EXPECT_EQ(CountNamed(tw.world(), "Popup"), 1);
}

}  // namespace
}  // namespace vs::test
