/*
 * Checks the shipped level templates against a real world: singly for clean set-up and size,
 * together as a structure that must stand still, and as a cage that must break into its pieces.
 * The table test looks up each template and its behaviour by name, so a new template needs only a
 * row. The other two load scenes that refer to templates with an @ and then judge the result by
 * object names, health, velocity and score.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/Kafes.h"
#include "game/level/Pig.h"
#include "tests/level/LevelTestKit.h"

namespace vs::test {
namespace {

// What one template must produce. The size limits are inclusive and leave a margin around the
// intended size, so small changes to a collider pass while a wrong scale does not.
struct LevelTemplate {
    const char* name;
    const char* tag;
    const char* behaviour;
    Vector2 minSize;  // world size of the collider, metres
    Vector2 maxSize;
};

void PrintTo(const LevelTemplate& t, std::ostream* os) { *os << t.name; }

class LevelTemplates : public testing::TestWithParam<LevelTemplate> {};

TEST_P(LevelTemplates, BuildsCleanlyAtWorldScale) {
    const LevelTemplate& c = GetParam();
    TestWorld tw;
    tw.LoadText(R"({"objects": [{"name": "Score", "components": [{"type": "ScoreManager"}]}]})");
    Template original = tw->templates().Find(c.name);
    ASSERT_TRUE(original);
    GameObject* go = tw->Instantiate(original, Vector3(12.f, 0.f));
    ASSERT_NE(go, nullptr);
    tw.Step();
    // The log is checked for the whole run up to here, so a warning from loading or from the first
    // frame fails the test too; the joined log is printed to show which.
    EXPECT_EQ(tw.log().CountLevel(LogLevel::Error) + tw.log().CountLevel(LogLevel::Warning), 0)
        << tw.log().Joined();
    EXPECT_EQ(go->tag, c.tag);
    // The registry turns the name in the table into a type whose find() looks for that component
    // on the object, so the test needs no header for each behaviour.
    const TypeInfo* type = TypeRegistry::Instance().Find(c.behaviour);
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->find(*go), nullptr);
    // The search includes child objects, so a template may keep its collider below the root.
    auto* collider = go->GetComponentInChildren<Collider2D>();
    ASSERT_NE(collider, nullptr);
    const Vector2 size = collider->bounds().size();
    EXPECT_GE(size.x, c.minSize.x);
    EXPECT_LE(size.x, c.maxSize.x);
    EXPECT_GE(size.y, c.minSize.y);
    EXPECT_LE(size.y, c.maxSize.y);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelTemplates,
    testing::Values(LevelTemplate{"Pig", "Pig", "Pig", {0.6f, 0.6f}, {0.8f, 0.8f}},
                    LevelTemplate{"BrickWood", "Brick", "Brick", {1.9f, 0.2f}, {2.1f, 0.3f}},
                    LevelTemplate{"BrickIce", "Brick", "Brick", {1.9f, 0.2f}, {2.1f, 0.3f}},
                    LevelTemplate{"BrickStone", "Brick", "Brick", {0.7f, 0.7f}, {0.9f, 0.9f}},
                    LevelTemplate{"Bucket", "Brick", "Bucket", {0.5f, 0.5f}, {0.8f, 0.8f}},
                    LevelTemplate{"FarmitemHayBale", "Brick", "Farmitems", {0.9f, 0.6f}, {1.1f, 0.8f}},
                    LevelTemplate{"FarmitemCrate", "Brick", "Farmitems", {0.7f, 0.7f}, {0.9f, 0.9f}},
                    LevelTemplate{"Kafes", "Brick", "Kafes", {1.f, 0.9f}, {1.2f, 1.1f}},
                    LevelTemplate{"KafesPieceLeft", "Untagged", "kafesKirik", {0.4f, 0.9f}, {0.6f, 1.1f}},
                    LevelTemplate{"KafesPieceRight", "Untagged", "kafesKirik", {0.4f, 0.9f}, {0.6f, 1.1f}},
                    LevelTemplate{"KillZone", "Untagged", "Destroyer", {100.f, 2.f}, {400.f, 6.f}}),
    [](const testing::TestParamInfo<LevelTemplate>& p) { return std::string(p.param.name); });

// A small structure built from the templates on the ground settles without anything wearing itself down.
TEST(LevelTemplates, StructureSettlesUnharmed) {
    TestWorld tw;
    // The ground's top is at -4. A post 2 units long, turned upright at -3, reaches from -4 to -2;
    // the roof, 0.25 thick at -1.875, rests on that, and the ice at -1.625 on the roof. Pieces
    // placed with gaps or overlaps would hit or push each other at the start.
    tw.LoadText(std::string(R"({"objects": [)") + kScoreKeeperObject + R"(,
      {"name": "Ground", "position": [14, -4.5], "components": [{"type": "BoxCollider2D", "size": [40, 1]}]},
      {"template": "@BrickWood", "name": "PostL", "position": [11.2, -3], "rotation": 90},
      {"template": "@BrickWood", "name": "PostR", "position": [12.8, -3], "rotation": 90},
      {"template": "@BrickWood", "name": "Roof", "position": [12, -1.875]},
      {"template": "@Pig", "name": "Pig", "position": [12, -3.6]},
      {"template": "@BrickStone", "name": "Stone", "position": [15, -3.6]},
      {"template": "@FarmitemHayBale", "name": "Hay", "position": [9, -3.625]},
      {"template": "@FarmitemCrate", "name": "Crate", "position": [16.5, -3.6]},
      {"template": "@Bucket", "name": "Bucket", "position": [18, -3.62]},
      {"template": "@Kafes", "name": "Cage", "position": [20, -3.42]},
      {"template": "@BrickIce", "name": "Ice", "position": [12, -1.625]},
      {"template": "@KillZone", "name": "KillZone", "position": [14, -14]}]})");
    tw.StepSeconds(4.f);
    for (const char* name :
         {"PostL", "PostR", "Roof", "Pig", "Stone", "Hay", "Crate", "Bucket", "Cage", "Ice"}) {
        EXPECT_EQ(CountNamed(tw.world(), name), 1) << name;
    }
    // The pig's full health, so damage far too small to remove it still fails the test.
    EXPECT_FLOAT_EQ(tw->FindObjectOfType<Pig>()->Health, 150.f);
    EXPECT_EQ(CurrentScore(), 0);
}

// The cage template breaks into its two piece templates, which fly up and to the right.
TEST(LevelTemplates, CageBreaksIntoFlyingPieces) {
    TestWorld tw;
    tw.LoadText(std::string(R"({"objects": [)") + kScoreKeeperObject + R"(,
      {"template": "@Kafes", "name": "Cage", "position": [20, 0]}]})");
    tw.Step();
    auto* cage = tw->FindObjectOfType<Kafes>();
    cage->OnCollisionEnter2D(ContactFrom(Mover(tw.world(), {45.f, 0.f})));
    // The shipped cage is still there 0.45 s into its break, as the cage's own test expects, and
    // must be gone by 0.6 s.
    tw.StepSeconds(0.6f);
    EXPECT_EQ(CountNamed(tw.world(), "Cage"), 0);
    for (const char* name : {"KafesPieceLeft", "KafesPieceRight"}) {
        // Pieces are found by their exact template names, so renaming a template breaks this
        // lookup.
        GameObject* piece = FindNamed(tw.world(), name);
        ASSERT_NE(piece, nullptr) << name;
        const Vector2 v = piece->GetComponent<Rigidbody2D>()->velocity();
        EXPECT_GT(v.x, 1.f) << name;
        EXPECT_GT(v.y, 0.f) << name;
    }
    EXPECT_EQ(CurrentScore(), 0);
}

}  // namespace
}  // namespace vs::test
