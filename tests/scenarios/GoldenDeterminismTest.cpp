#include <gtest/gtest.h>

#include <cstring>

#include "engine/physics/Rigidbody2D.h"
#include "game/match/ReplayDriver.h"
#include "tests/support/TestWorld.h"

namespace vs::test {
namespace {

// FNV-1a over the bits of every body's pose, in creation order.
uint64_t HashBodies(World& world) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    for (Rigidbody2D* rb : world.FindObjectsOfType<Rigidbody2D>(true)) {
        mix(rb->position().x);
        mix(rb->position().y);
        mix(rb->rotation());
    }
    return h;
}

// The first level played from its replay must end bit for bit where it always has, in every build type.
// When a change to the level, its templates or the physics is meant to move things, update the value.
TEST(GoldenDeterminismTest, TheFirstLevelReplayEndsWithTheStoredBodyHash) {
    TestWorld tw;
    Replay replay;
    std::string error;
    ASSERT_TRUE(Replay::Load(tw->assetRoot() + "/replays/Level 1.json", replay, error)) << error;
    ASSERT_TRUE(tw.Load("Level 1"));
    ReplayDriver driver(tw.world());
    ASSERT_EQ(driver.Play(replay.pulls), GameState::Won);
    EXPECT_EQ(HashBodies(tw.world()), 0x2723586b356e24ceull) << std::hex << "hash is 0x" << HashBodies(tw.world());
}

}  // namespace
}  // namespace vs::test
