#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/level/BossHealth.h"
#include "game/level/BossMovement.h"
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
    if (auto* b = o->GetComponent<BossHealth>()) return b->currentHealth;
    return -1.f;
}

Vector2 Flat(const Vector3& p) { return {p.x, p.y}; }

// How far `p` is from the segment a-b: a boss on patrol keeps to his beat rather than to one spot.
float DistanceFromBeat(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float lengthSq = ab.x * ab.x + ab.y * ab.y;
    float t = lengthSq > 0.f ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSq : 0.f;
    t = std::clamp(t, 0.f, 1.f);
    return Vector2::Distance(p, a + ab * t);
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
            Vector2 beatFrom, beatTo;  // the same point for all but a patrolling boss
            float health;
        };
        std::vector<Watched> watched;
        for (GameObject* o : tw->objects()) {
            if (!IsPigOrBlock(o)) continue;
            Vector2 at = Flat(o->transform()->position());
            Watched w{o, o->name, at, at, HealthOf(o)};
            auto* patrol = o->GetComponent<BossMovement>();
            if (patrol && patrol->enabled() && patrol->pointA && patrol->pointB) {
                w.beatFrom = Flat(patrol->pointA->transform()->position());
                w.beatTo = Flat(patrol->pointB->transform()->position());
            }
            watched.push_back(w);
        }
        ASSERT_FALSE(watched.empty());
        std::vector<float> farthest(watched.size(), 0.f);
        for (int frame = 0; frame < 600; ++frame) {
            tw.Step();
            for (size_t i = 0; i < watched.size(); ++i) {
                if (!watched[i].object) continue;
                Vector2 p = Flat(watched[i].object->transform()->position());
                farthest[i] = std::max(farthest[i], DistanceFromBeat(p, watched[i].beatFrom, watched[i].beatTo));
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
