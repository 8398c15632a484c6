/*
 * Drops four small bodies into a trigger zone and counts by name what is left, with a score keeper
 * and a pop-up template in the scene so that points paid by mistake would show.
 */
#include <gtest/gtest.h>

#include "tests/level/LevelTestKit.h"

namespace vs::test {
namespace {

// Four bodies drop into the kill zone; only the three game tags are removed, and nobody scores.
TEST(Destroyer, RemovesProjectilesPigsAndBlocksWithoutScore) {
    TestWorld tw;
    AddPopupTemplate(tw);
    // `extra` lands right after the collider in the component list, so it must be empty or start
    // with a comma.
    auto body = [](const char* name, const char* tag, float x, const char* extra) {
        return std::string(R"({"name": ")") + name + R"(", "tag": ")" + tag + R"(", "position": [)" +
               std::to_string(x) + R"(, -6], "components": [{"type": "Rigidbody2D"},
               {"type": "CircleCollider2D", "radius": 0.3})" +
               extra + "]}";
    };
    tw.LoadText(std::string(R"({"objects": [)") + kScoreKeeperObject + R"(,
      {"name": "KillZone", "position": [12, -10], "components": [
        {"type": "BoxCollider2D", "size": [60, 2], "isTrigger": true}, {"type": "Destroyer"}]},
      )" + body("Veggie", "Bird", 8, "") +
                "," + body("Pig", "Pig", 10, R"(, {"type": "Pig", "ScoreTextPrefab": "@TestPopup"})") + "," +
                body("Plank", "Brick", 12,
                     R"(, {"type": "AudioSource", "playOnAwake": false}, {"type": "Brick"})") +
                "," + body("Leaf", "Untagged", 14, "") + "]}");
    // Each body's lowest point starts at -6.3 and the zone's top is at -9: a fall of 2.7 units.
    tw.StepSeconds(1.5f);
    EXPECT_EQ(CountNamed(tw.world(), "Veggie"), 0);
    EXPECT_EQ(CountNamed(tw.world(), "Pig"), 0);
    EXPECT_EQ(CountNamed(tw.world(), "Plank"), 0);
    EXPECT_EQ(CountNamed(tw.world(), "Leaf"), 1);
    EXPECT_EQ(CountNamed(tw.world(), "KillZone"), 1);
    // CurrentScore() gives -1 without a keeper, so 0 also proves there was one.
    EXPECT_EQ(CurrentScore(), 0);
    EXPECT_EQ(CountNamed(tw.world(), "Popup"), 0);
}

}  // namespace
}  // namespace vs::test
