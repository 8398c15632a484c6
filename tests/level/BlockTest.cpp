/*
 * Checks how four kinds of breakable block lose health, change sprite, play a sound, pay score and
 * leave objects behind, and when a bucket counts as falling. The damage tests build a one-block
 * scene, call its collision handlers directly and compare the results with a table row. The bucket
 * tests watch a single animator parameter instead. Objects are removed only when the world steps,
 * so whatever is read from a block has to be read between the hits and the next step.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/Brick.h"
#include "game/level/Bucket.h"
#include "game/level/Farmitems.h"
#include "game/level/Kafes.h"
#include "tests/level/LevelTestKit.h"

namespace vs::test {
namespace {

enum class Block { Brick, Bucket, Farmitems, Kafes };

const char* TypeName(Block b) {
    switch (b) {
        case Block::Brick:
            return "Brick";
        case Block::Bucket:
            return "Bucket";
        case Block::Farmitems:
            return "Farmitems";
        case Block::Kafes:
            return "Kafes";
    }
    return "";
}

// The look a block starts with and the one its damage shows.
const char* NormalSprite(Block b) { return b == Block::Kafes ? "sprites/cage.svg" : "sprites/crate.svg"; }
constexpr const char* kDamagedSprite = "sprites/crate_damaged.svg";

// Tries the four block types in turn, as they are looked up here without a common base. The -1
// means that none was found, but it is no reserved value: a smashed block can go below zero too,
// as the brick that ends at -30 does.
float HealthOf(GameObject* go) {
    if (auto* b = go->GetComponent<Brick>()) return b->Health;
    if (auto* b = go->GetComponent<Bucket>()) return b->Health;
    if (auto* b = go->GetComponent<Farmitems>()) return b->Health;
    if (auto* b = go->GetComponent<Kafes>()) return b->Health;
    return -1.f;
}

// One block of the given type with a score keeper, a hit sound, and pop-up and low-health templates.
class BlockBench {
  public:
    // Templates are added before the scene that refers to them is loaded. A health of 0 leaves the
    // field out of the JSON, so the block keeps its class default. The closing step lets the block
    // start up before the first hit.
    BlockBench(Block type, float health) {
        AddPopupTemplate(tw);
        std::string error;
        EXPECT_TRUE(tw->templates().AddFromText("TestLowHealth", R"({"name": "LowHealth"})", &error))
            << error;
        // The cage names its damaged sprite by a different field and is given no score pop-up, so
        // its fields are written separately.
        std::string fields = type == Block::Kafes
                                 ? R"("SpriteShownWhenHurt": ")" + std::string(kDamagedSprite) + "\""
                                 : R"("damagedSprite": ")" + std::string(kDamagedSprite) +
                                       R"(", "ScoreTextPrefab": "@TestPopup")";
        if (type == Block::Farmitems) fields += R"(, "lowHealthPrefab": "@TestLowHealth")";
        if (health > 0.f) fields += R"(, "Health": )" + std::to_string(health);
        tw.LoadText(std::string(R"({"objects": [)") + kScoreKeeperObject + R"(,
          {"name": "Block", "tag": "Brick", "position": [12, -3], "components": [
            {"type": "SpriteRenderer", "sprite": ")" +
                    NormalSprite(type) + R"("},
            {"type": "AudioSource", "clip": "audio/wood_hit.wav", "playOnAwake": false},
            {"type": ")" +
                    TypeName(type) + R"(", )" + fields + "}]}]}");
        block = FindNamed(tw.world(), "Block");
        tw.Step();
    }

    // Feeds a contact straight to every behaviour on the block, without the physics step. Time
    // does not advance, so repeated calls land in the same frame and a block already marked for
    // removal can still be hit.
    void Hit(float speed) {
        Collision2D contact = ContactFrom(Mover(tw.world(), {speed, 0.f}));
        for (auto& c : block->components()) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->OnCollisionEnter2D(contact);
        }
    }

    TestWorld tw;
    GameObject* block = nullptr;
};

// One row of the damage table: the hits to deal, then what must be seen before and after the next
// step.
struct BlockHitCase {
    const char* name;
    Block type;
    float health;               // 0: the class default
    std::vector<float> speeds;  // one contact per speed, all in the same frame
    float healthAfter;
    bool hitSound;
    bool damagedLook;
    bool removed;
    int score;
    int popups;
    int lowHealthObjects;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const BlockHitCase& c, std::ostream* os) { *os << c.name; }

class BlockDamage : public testing::TestWithParam<BlockHitCase> {};

TEST_P(BlockDamage, WearsDownByTheOtherBodysSpeed) {
    const BlockHitCase& c = GetParam();
    BlockBench bench(c.type, c.health);
    for (float speed : c.speeds) bench.Hit(speed);
    // Health, sound and sprite are copied out before the step, because a destroyed block is gone
    // after it and the pointer would dangle.
    const float health = HealthOf(bench.block);
    const bool sounded = bench.block->GetComponent<AudioSource>()->isPlaying();
    const std::string sprite = bench.block->GetComponent<SpriteRenderer>()->sprite.path;
    bench.tw.Step();

    EXPECT_FLOAT_EQ(health, c.healthAfter);
    EXPECT_EQ(sounded, c.hitSound);
    EXPECT_EQ(sprite, c.damagedLook ? kDamagedSprite : NormalSprite(c.type));
    EXPECT_EQ(CountNamed(bench.tw.world(), "Block") == 0, c.removed);
    EXPECT_EQ(CurrentScore(), c.score);
    EXPECT_EQ(CountNamed(bench.tw.world(), "Popup"), c.popups);
    EXPECT_EQ(CountNamed(bench.tw.world(), "LowHealth"), c.lowHealthObjects);
}

// Damage is ten times the speed: a brick starts at 70, so a speed of 5 leaves 20, and a second one
// leaves -30, where a third contact changes nothing more. Farm items ignore the 9 damage of speed
// 0.9. They go once health is at 200 or less, with a pop-up and a low-health object at 200 but
// neither at -100. The cage picks its look before it takes the damage, so the change shows one
// contact late.
INSTANTIATE_TEST_SUITE_P(
    Table, BlockDamage,
    testing::Values(
        BlockHitCase{"BrickAtFive", Block::Brick, 0.f, {5.f}, 20.f, true, true, false, 0, 0, 0},
        BlockHitCase{"BrickTwiceAtFive", Block::Brick, 0.f, {5.f, 5.f}, -30.f, true, true, true, 100, 1, 0},
        BlockHitCase{
            "BrickPaysOncePerFrame", Block::Brick, 0.f, {5.f, 5.f, 5.f}, -30.f, true, true, true, 100, 1, 0},
        BlockHitCase{"BrickNineDamageIsSilent", Block::Brick, 0.f, {0.9f}, 61.f, false, true, false, 0, 0, 0},
        BlockHitCase{
            "StrongBrickKeepsLookAbove200", Block::Brick, 300.f, {5.f}, 250.f, true, false, false, 0, 0, 0},
        BlockHitCase{"StrongBrickDamagedBelow200",
                     Block::Brick,
                     300.f,
                     {5.f, 5.f, 1.f},
                     190.f,
                     true,
                     true,
                     false,
                     0,
                     0,
                     0},
        BlockHitCase{"BucketAtFive", Block::Bucket, 0.f, {5.f}, 50.f, true, true, false, 0, 0, 0},
        BlockHitCase{"BucketTwiceAtFive", Block::Bucket, 0.f, {5.f, 5.f}, 0.f, true, true, true, 100, 1, 0},
        BlockHitCase{
            "FarmItemIgnoresSmallHits", Block::Farmitems, 0.f, {0.9f}, 500.f, false, false, false, 0, 0, 0},
        BlockHitCase{
            "FarmItemDamagedAt250", Block::Farmitems, 0.f, {25.f}, 250.f, false, true, false, 0, 0, 0},
        BlockHitCase{
            "FarmItemLeavesAt200", Block::Farmitems, 0.f, {25.f, 5.f}, 200.f, false, true, true, 100, 1, 1},
        BlockHitCase{"FarmItemSmashedLeavesNothing",
                     Block::Farmitems,
                     0.f,
                     {60.f},
                     -100.f,
                     false,
                     false,
                     true,
                     100,
                     0,
                     0},
        BlockHitCase{"WeakFarmItemGoesAtFirstTouch",
                     Block::Farmitems,
                     150.f,
                     {0.f},
                     150.f,
                     false,
                     false,
                     true,
                     100,
                     1,
                     1},
        BlockHitCase{
            "CageLooksIntactUntilNextContact", Block::Kafes, 0.f, {15.f}, 250.f, true, false, false, 0, 0, 0},
        BlockHitCase{
            "CageHurtOnContactAfter", Block::Kafes, 0.f, {15.f, 0.f}, 250.f, true, true, false, 0, 0, 0}),
    [](const testing::TestParamInfo<BlockHitCase>& p) { return std::string(p.param.name); });

TEST(BlockDamage, SceneryWithoutBodyNeverHurts) {
    for (Block type : {Block::Brick, Block::Bucket, Block::Farmitems, Block::Kafes}) {
        SCOPED_TRACE(TypeName(type));
        // A health of 150 is low enough for a farm item to go at its first touch by a body, even
        // at speed 0, so an unchanged block here shows that the missing body alone stops the
        // handler.
        BlockBench bench(type, 150.f);
        GameObject* wall = bench.tw->CreateGameObject("Wall");
        for (auto& c : bench.block->components()) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->OnCollisionEnter2D(ContactFromScenery(wall));
        }
        bench.tw.Step();
        EXPECT_FLOAT_EQ(HealthOf(bench.block), 150.f);
        EXPECT_EQ(CurrentScore(), 0);
    }
}

// The only state has no transitions, so the test reads the bool parameter and nothing else moves
// the animator.
constexpr const char* kBucketController = R"({"parameters": {"isFalling": "bool"},
  "layers": [{"name": "Base Layer", "states": [{"name": "still"}]}]})";

// Each row sets up the bucket with or without a body, and may add one contact after the steps.
struct BucketFall {
    const char* name;
    bool body;
    float verticalSpeed;
    bool contact;
    bool falling;
};

void PrintTo(const BucketFall& c, std::ostream* os) { *os << c.name; }

class BucketFalling : public testing::TestWithParam<BucketFall> {};

TEST_P(BucketFalling, FollowsVerticalSpeedAndContacts) {
    const BucketFall& c = GetParam();
    TestWorld tw;
    // With gravity off the vertical speed stays as given, which lets the rows sit right at the
    // threshold: -0.1 still rests and -0.11 falls. Without a body there is no speed to read, and
    // the bucket stays falling until a contact.
    std::string body = c.body ? R"({"type": "Rigidbody2D", "gravityScale": 0, "velocity": [0, )" +
                                    std::to_string(c.verticalSpeed) + "]},"
                              : "";
    tw.LoadText(std::string(R"({"objects": [)") + kScoreKeeperObject + R"(,
      {"name": "Bucket", "tag": "Brick", "components": [)" +
                body + R"(
        {"type": "AudioSource", "playOnAwake": false}, {"type": "Animator"}, {"type": "Bucket"}]}]})");
    auto* animator = tw->FindObjectOfType<Animator>();
    // Set before the first step, so the parameter exists by the time the bucket updates it.
    animator->runtimeAnimatorController = ParseController(tw, kBucketController);
    tw.Step(2);
    // No step follows the contact, so the value checked is the one the handler left, not one from
    // a later frame.
    if (c.contact) tw->FindObjectOfType<Bucket>()->OnCollisionEnter2D(ContactFrom(Mover(tw.world(), {})));
    EXPECT_EQ(animator->GetBool("isFalling"), c.falling);
}

INSTANTIATE_TEST_SUITE_P(Table, BucketFalling,
                         testing::Values(BucketFall{"WithoutBodyStaysFalling", false, 0.f, false, true},
                                         BucketFall{"ContactLands", false, 0.f, true, false},
                                         BucketFall{"AtThresholdRests", true, -0.1f, false, false},
                                         BucketFall{"JustBelowFalls", true, -0.11f, false, true}),
                         [](const testing::TestParamInfo<BucketFall>& p) {
                             // GoogleTest builds the test's name from this, so each name has to be
                             // unique and made of letters, digits or underscores.
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace vs::test
