#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/Brick.h"
#include "game/level/Bucket.h"
#include "game/level/Farmitems.h"
#include "game/level/Kafes.h"
#include "game/level/Pig.h"
#include "tests/support/TestWorld.h"

namespace vs::test {
namespace {

// A pig or block, with its health (a negative value when it has no health of its own).
float HealthOf(GameObject* o) {
    if (auto* b = o->GetComponent<Pig>()) return b->Health;
    if (auto* b = o->GetComponent<Brick>()) return b->Health;
    if (auto* b = o->GetComponent<Bucket>()) return b->Health;
    if (auto* b = o->GetComponent<Farmitems>()) return b->Health;
    if (auto* b = o->GetComponent<Kafes>()) return b->Health;
    return -1.f;
}

bool IsPigOrBlock(GameObject* o) {
    return o->CompareTag("Pig") || o->CompareTag("Brick") || HealthOf(o) >= 0.f;
}

// Left alone, a level must not chip, topple or drop its own structures: every pig and block stays where
// the level put it, with all its health, for 10 s. Covers every level of the build list.
TEST(LevelsStandStillTest, EveryShippedLevelStandsStillForTenSecondsWithoutInput) {
    std::vector<std::string> levels;
    {
        TestWorld probe;
        const auto& names = probe->scenes().sceneNames();
        for (size_t i = 3; i < names.size(); ++i) levels.push_back(names[i]);  // level k is build index k + 2
    }
    ASSERT_FALSE(levels.empty());
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        TestWorld tw;
        ASSERT_TRUE(tw.Load(level));
        tw.Step();
        struct Watched {
            Ref<GameObject> object;
            std::string name;
            Vector3 start;
            float health;
        };
        std::vector<Watched> watched;
        for (GameObject* o : tw->objects()) {
            if (IsPigOrBlock(o)) watched.push_back({o, o->name, o->transform()->position(), HealthOf(o)});
        }
        ASSERT_FALSE(watched.empty());
        std::vector<float> farthest(watched.size(), 0.f);
        for (int frame = 0; frame < 600; ++frame) {
            tw.Step();
            for (size_t i = 0; i < watched.size(); ++i) {
                if (!watched[i].object) continue;
                Vector3 p = watched[i].object->transform()->position();
                farthest[i] = std::max(farthest[i], Vector2::Distance({p.x, p.y}, {watched[i].start.x, watched[i].start.y}));
            }
        }
        for (size_t i = 0; i < watched.size(); ++i) {
            const Watched& w = watched[i];
            ASSERT_TRUE(w.object) << w.name << " was destroyed";
            EXPECT_LE(farthest[i], 0.05f) << w.name << " moved";
            EXPECT_EQ(HealthOf(w.object.get()), w.health) << w.name << " lost health";
        }
    }
}

}  // namespace
}  // namespace vs::test
