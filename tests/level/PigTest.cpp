/*
 * Checks how a pig loses health, dies, pays points and shows its state through sprite, sound and
 * animation. PigBench builds a world with one fully equipped pig; most tests hand contacts
 * straight to the pig's handler, which gives exact speeds without relying on the solver, and then
 * step the world so that removal and its effects take place. The last two tests go through the
 * physics instead. Health, sound and sprite are read between contact and step, since the pig may
 * be gone afterwards.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/Pig.h"
#include "tests/level/LevelTestKit.h"

namespace vs::test {
namespace {

// Each trigger leads to its own state, and the first set trigger in this order wins, so the state after a
// frame shows the strongest trigger the pig set in it.
constexpr const char* kPigController = R"({
  "parameters": {"idle_anim": "trigger", "scared_anim": "trigger", "damage_anim": "trigger"},
  "layers": [{"name": "Base Layer", "states": [{"name": "idle"}, {"name": "scared"}, {"name": "damage"}],
    "transitions": [
      {"from": "Any State", "to": "scared", "when": [{"trigger": "scared_anim"}], "canTransitionToSelf": true},
      {"from": "Any State", "to": "damage", "when": [{"trigger": "damage_anim"}], "canTransitionToSelf": true},
      {"from": "Any State", "to": "idle", "when": [{"trigger": "idle_anim"}], "canTransitionToSelf": true}]}]
})";

// A pig on its own (no body unless `pigBody` is given) with a score keeper, a pop-up and a death effect.
class PigBench {
  public:
    // `pigFields` is pasted behind the last field of the Pig component, so it must be empty or
    // start with a comma. `pigBody` is a whole component object without a trailing comma, which is
    // added here.
    explicit PigBench(const std::string& pigFields = "", const std::string& pigBody = "") {
        AddPopupTemplate(tw);
        std::string error;
        EXPECT_TRUE(tw->templates().AddFromText("TestDeathEffect", R"({"name": "DeathEffect", "components": [
            {"type": "ParticleSystem", "duration": 1, "loop": false, "playOnAwake": false, "startLifetime": [0.2, 0.8]},
            {"type": "AudioSource", "clip": "audio/pig_death.wav", "playOnAwake": false}]})",
                                                &error))
            << error;
        std::string body = pigBody.empty() ? "" : pigBody + ",";
        tw.LoadText(std::string(R"({"objects": [)") + kScoreKeeperObject + R"(,
          {"id": "pig", "name": "Pig", "tag": "Pig", "position": [10, -3], "components": [)" +
                    body + R"(
            {"type": "SpriteRenderer", "sprite": "sprites/pig.svg"},
            {"type": "AudioSource", "clip": "audio/pig_hit.wav", "playOnAwake": false},
            {"type": "Animator"},
            {"type": "Pig", "SpriteShownWhenHurt": "sprites/pig_hurt.svg", "ScoreTextPrefab": "@TestPopup",
             "pigAnimator": "#pig")" +
                    // A key given twice is an error: the bench's own effect only when the test names none.
                    (pigFields.find("\"particlePrefab\"") == std::string::npos
                         ? std::string(R"(, "particlePrefab": "@TestDeathEffect")")
                         : std::string()) +
                    pigFields + R"(}]}]})");
        pig = tw->FindObjectOfType<Pig>();
        pigObject = pig->gameObject();
        source = pigObject->GetComponent<AudioSource>();
        animator = pigObject->GetComponent<Animator>();
        // The scene gives the Animator no controller, so the parsed one goes in here, before the
        // bench's first step.
        animator->runtimeAnimatorController = ParseController(tw, kPigController);
        tw.Step();
    }

    std::string SpritePath() const { return pigObject->GetComponent<SpriteRenderer>()->sprite.path; }
    std::string State() { return animator->GetCurrentAnimatorStateInfo(0).name; }
    // Searches the world instead of following `pig`, so it can still be asked after the pig has
    // been removed.
    bool Alive() { return tw->FindObjectOfType<Pig>() != nullptr; }

    TestWorld tw;
    // The world owns the pig and its parts, and these pointers are not cleared when it is removed.
    // After a step that may have removed it, ask Alive() before using them.
    Pig* pig = nullptr;
    GameObject* pigObject = nullptr;
    AudioSource* source = nullptr;
    Animator* animator = nullptr;
};

struct PigHit {
    const char* name;
    std::vector<float> speeds;  // one contact per speed, all in the same frame
    const char* tag;
    bool scenery;  // the other object has no body
    // Health right after the contacts, before the step. It starts at 150 and may end below 0,
    // because the fatal hit is subtracted in full.
    float health;
    bool hitSound;
    bool hurtSprite;
    // Gone after one step; each removal here must also leave exactly one death effect, with or
    // without a score.
    bool removed;
    int score;
    int popups;
};

void PrintTo(const PigHit& c, std::ostream* os) { *os << c.name; }

class PigDamage : public testing::TestWithParam<PigHit> {};

TEST_P(PigDamage, WearsDownByTheOtherBodysSpeed) {
    const PigHit& c = GetParam();
    PigBench bench;
    for (float speed : c.speeds) {
        // A scenery contact carries no body and so no speed. The length of `speeds` still sets the
        // number of contacts, so such a row needs one entry to test anything.
        if (c.scenery) {
            GameObject* wall = bench.tw->CreateGameObject("Wall");
            wall->tag = c.tag;
            bench.pig->OnCollisionEnter2D(ContactFromScenery(wall));
        } else {
            bench.pig->OnCollisionEnter2D(ContactFrom(Mover(bench.tw.world(), {speed, 0.f}, c.tag)));
        }
    }
    // Read before the step: a fatal contact leaves the pig in place until then, and afterwards
    // these pointers may no longer be valid.
    const float health = bench.pig->Health;
    const bool sounded = bench.source->isPlaying();
    const std::string sprite = bench.SpritePath();
    bench.tw.Step();

    EXPECT_FLOAT_EQ(health, c.health);
    EXPECT_EQ(sounded, c.hitSound);
    EXPECT_EQ(sprite, c.hurtSprite ? "sprites/pig_hurt.svg" : "sprites/pig.svg");
    EXPECT_EQ(!bench.Alive(), c.removed);
    EXPECT_EQ(CountNamed(bench.tw.world(), "DeathEffect"), c.removed ? 1 : 0);
    EXPECT_EQ(CurrentScore(), c.score);
    EXPECT_EQ(CountNamed(bench.tw.world(), "Popup"), c.popups);
}

// The damage is 20 per unit of speed: 5 costs 100 and leaves 50, and a second hit at 5 leaves -50
// and pays 100 points. A third hit in that frame changes nothing, so health stays at -50 rather
// than -150. The hit sound starts somewhere above 8 damage and at 10 at the latest. The hurt
// sprite is still off at 130 health and on at 50. A body tagged Bird removes the pig at any speed
// tested, without damage, sound or points.
INSTANTIATE_TEST_SUITE_P(
    Table, PigDamage,
    testing::Values(
        PigHit{"FiveUnitsDoesHundred", {5.f}, "Untagged", false, 50.f, true, true, false, 0, 0},
        PigHit{"SecondHitAtFiveWearsItDown", {5.f, 5.f}, "Untagged", false, -50.f, true, true, true, 100, 1},
        PigHit{"LaterContactInTheSameFramePaysNothing",
               {5.f, 5.f, 5.f},
               "Untagged",
               false,
               -50.f,
               true,
               true,
               true,
               100,
               1},
        PigHit{"EightDamageIsSilent", {0.4f}, "Untagged", false, 142.f, false, false, false, 0, 0},
        PigHit{"TenDamageSounds", {0.5f}, "Untagged", false, 140.f, true, false, false, 0, 0},
        PigHit{"HurtOnlyBelowThreshold", {1.f}, "Untagged", false, 130.f, true, false, false, 0, 0},
        PigHit{"ProjectileAtRestDestroysWithoutScore", {0.f}, "Bird", false, 150.f, false, false, true, 0, 0},
        PigHit{
            "FastProjectileDoesNoDamageJustRemoves", {5.f}, "Bird", false, 150.f, false, false, true, 0, 0},
        PigHit{"SceneryNeverHurtsEvenTaggedBird", {0.f}, "Bird", true, 150.f, false, false, false, 0, 0}),
    [](const testing::TestParamInfo<PigHit>& p) { return std::string(p.param.name); });

struct PigFall {
    const char* name;
    float verticalSpeed;
    bool falling;
};

void PrintTo(const PigFall& c, std::ostream* os) { *os << c.name; }

class PigFalling : public testing::TestWithParam<PigFall> {};

// The test is strictly below the threshold; falling plays the fall clip and the damage animation.
TEST_P(PigFalling, FollowsVerticalSpeedEveryFrame) {
    const PigFall& c = GetParam();
    // Without gravity the body keeps the given speed through all three steps. The six decimals of
    // to_string are enough to keep -0.1 and -0.11 apart, which is what the comparison at the
    // threshold depends on.
    PigBench bench(R"(, "FallClip": "audio/pig_fall.wav")",
                   R"({"type": "Rigidbody2D", "gravityScale": 0, "velocity": [0, )" +
                       std::to_string(c.verticalSpeed) + "]}");
    bench.tw.Step(3);
    EXPECT_EQ(bench.State(), c.falling ? "damage" : "idle");
    EXPECT_EQ(bench.source->isPlaying(), c.falling);
    // Holds for both rows: the resting pig has the fall clip on its source too, but does not play
    // it. The clip alone therefore says nothing about falling; isPlaying() does.
    EXPECT_EQ(bench.source->clip.path, "audio/pig_fall.wav");
}

INSTANTIATE_TEST_SUITE_P(Table, PigFalling,
                         testing::Values(PigFall{"AtThresholdRests", -0.1f, false},
                                         PigFall{"JustBelowFalls", -0.11f, true}),
                         [](const testing::TestParamInfo<PigFall>& p) { return std::string(p.param.name); });

TEST(PigSlingshotCalls, ScaredWhilePulledIdleAfterRelease) {
    PigBench bench(R"(, "idleClip": "audio/pig_idle.wav", "scaredClip": "audio/pig_scared.wav")");
    bench.tw.Step(2);
    ASSERT_EQ(bench.State(), "idle");
    ASSERT_EQ(bench.source->clip.path, "audio/pig_idle.wav");

    bench.pig->PlayScaredAnimationAndSound();
    // The call sets a trigger, and the animator acts on it in the next step, so the state is read
    // only after that. The scared transition is listed first and would win over an idle trigger
    // set in the same frame.
    bench.tw.Step();
    EXPECT_EQ(bench.State(), "scared");
    // The scared sound is a one-shot over the stopped idle clip: the source keeps its clip.
    EXPECT_EQ(bench.source->clip.path, "audio/pig_idle.wav");
    EXPECT_TRUE(bench.source->isPlaying());

    bench.pig->PlayIdleAnimationAndSound();
    bench.tw.Step();
    EXPECT_EQ(bench.State(), "idle");
    EXPECT_EQ(bench.source->clip.path, "audio/pig_idle.wav");
    // The scared call had stopped the idle clip, so the idle call has to start it again and not
    // just change the animation.
    EXPECT_TRUE(bench.source->isPlaying());
}

TEST(PigDeathEffect, RemovedAfterDurationPlusLongestLifetime) {
    PigBench bench;
    // A Bird contact at zero speed is the shortest way to remove a pig: one contact, no points, no
    // score pop-up.
    bench.pig->OnCollisionEnter2D(ContactFrom(Mover(bench.tw.world(), {}, "Bird")));
    bench.tw.Step();
    GameObject* effect = FindNamed(bench.tw.world(), "DeathEffect");
    ASSERT_NE(effect, nullptr);
    // Both parts of the effect have playOnAwake off in the bench's template, so they play only if
    // something starts them when the effect is created.
    EXPECT_TRUE(effect->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_TRUE(effect->GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(Vector2(effect->transform()->position()), Vector2(10.f, -3.f));

    // 1.7 s is just short of the 1.8 s total, and another 0.15 s goes past it. A lifetime taken
    // from the lower end, 0.2 s, would remove the effect after 1.2 s and fail the first check.
    bench.tw.StepSeconds(1.7f);  // 1 s of duration + 0.8 s of the longest start lifetime
    EXPECT_EQ(CountNamed(bench.tw.world(), "DeathEffect"), 1);
    bench.tw.StepSeconds(0.15f);
    EXPECT_EQ(CountNamed(bench.tw.world(), "DeathEffect"), 0);
}

TEST(PigDeathEffect, EffectWithoutParticlesStays) {
    // The pop-up template serves as an effect that has a name and nothing else. A Bird contact
    // pays no points, so the one Popup counted below is this effect and not a score pop-up.
    PigBench bench(R"(, "particlePrefab": "@TestPopup")");
    bench.pig->OnCollisionEnter2D(ContactFrom(Mover(bench.tw.world(), {}, "Bird")));
    bench.tw.StepSeconds(5.f);
    EXPECT_FALSE(bench.Alive());
    EXPECT_EQ(CountNamed(bench.tw.world(), "Popup"), 1);
}

// Through the physics: a kinematic hitter keeps its speed through the contact, so the damage is exact.
TEST(PigPhysics, KinematicBodyAtFiveHalvesHealth) {
    TestWorld tw;
    AddPopupTemplate(tw);
    // The plank's front is at 8.125 and the pig's edge at 9.65, so at 5 units per second they meet
    // after about 0.3 s, inside the 0.5 s run. The hit costs 5 × 20 = 100 of 150.
    tw.LoadText(std::string(R"({"objects": [)") + kScoreKeeperObject + R"(,
      {"name": "Pig", "tag": "Pig", "position": [10, 0], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.35},
        {"type": "AudioSource", "clip": "audio/pig_hit.wav", "playOnAwake": false},
        {"type": "Pig", "ScoreTextPrefab": "@TestPopup"}]},
      {"name": "Plank", "position": [8, 0], "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "velocity": [5, 0]},
        {"type": "BoxCollider2D", "size": [0.25, 2]}]}]})");
    Pig* pig = tw->FindObjectOfType<Pig>();
    tw.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(pig->Health, 50.f);
    EXPECT_EQ(CurrentScore(), 0);
}

TEST(PigPhysics, ProjectileContactRemovesPigWithoutScore) {
    TestWorld tw;
    AddPopupTemplate(tw);
    // The pig starts 0.05 above the ground and the projectile 0.95 above the pig. The ground has
    // no body, so landing on it costs the pig nothing, and the removal must come from the
    // projectile. This pig names no death effect and must be removed all the same.
    tw.LoadText(std::string(R"({"objects": [)") + kScoreKeeperObject + R"(,
      {"name": "Pig", "tag": "Pig", "position": [10, -3.6], "components": [
        {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.35},
        {"type": "Pig", "ScoreTextPrefab": "@TestPopup"}]},
      {"name": "Ground", "position": [10, -4.5], "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
      {"name": "Veggie", "tag": "Bird", "position": [10, -2], "components": [
        {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.3}]}]})");
    tw.StepSeconds(1.f);
    EXPECT_EQ(tw->FindObjectOfType<Pig>(), nullptr);
    EXPECT_EQ(CurrentScore(), 0);
    EXPECT_EQ(CountNamed(tw.world(), "Popup"), 0);
}

}  // namespace
}  // namespace vs::test
