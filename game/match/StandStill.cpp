/*
 * Steps an untouched level and reports the pieces that did not stay as they were. The constructor
 * records a starting place and health for each pig, brick or other object with health, so it has
 * to run once the level is in position. Step then advances the world one frame and compares each
 * piece with that record, and Run repeats Step until the frame limit. Result can be asked for at
 * any time, as it only reads the records Step keeps up to date.
 */
#include "game/match/StandStill.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/level/BossHealth.h"
#include "game/level/BossMovement.h"
#include "game/level/Brick.h"
#include "game/level/Bucket.h"
#include "game/level/Farmitems.h"
#include "game/level/Kafes.h"
#include "game/level/Pig.h"

namespace vs {

namespace {

Vector2 Flat(const Vector3& p) { return {p.x, p.y}; }

// How far `p` is from the segment a-b: a boss on patrol keeps to his beat rather than to one spot.
float DistanceFromBeat(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float lengthSq = ab.x * ab.x + ab.y * ab.y;
    // t is how far along a-b the nearest point lies, and the clamp below keeps it between the
    // ends. With a = (0,0), b = (4,0) and p = (6,0), t is 24 / 16 = 1.5, clamped to 1, so the
    // distance is 2. When a and b coincide, t stays 0 and this is the plain distance from a, which
    // also avoids a division by zero.
    float t = lengthSq > 0.f ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSq : 0.f;
    t = std::clamp(t, 0.f, 1.f);
    return Vector2::Distance(p, a + ab * t);
}

bool IsPigOrBlock(GameObject* o) { return o->CompareTag("Pig") || o->CompareTag("Brick") || PieceHealth(o) >= 0.f; }

}  // namespace

const char* PieceFaultName(PieceFault fault) {
    switch (fault) {
        case PieceFault::Moved: return "moved";
        case PieceFault::LostHealth: return "lost health";
        case PieceFault::Destroyed: return "destroyed";
    }
    return "?";
}

float PieceHealth(GameObject* o) {
    // The first component found in this order decides; the later ones are not consulted.
    if (auto* b = o->GetComponent<Pig>()) return b->Health;
    if (auto* b = o->GetComponent<Brick>()) return b->Health;
    if (auto* b = o->GetComponent<Bucket>()) return b->Health;
    if (auto* b = o->GetComponent<Farmitems>()) return b->Health;
    if (auto* b = o->GetComponent<Kafes>()) return b->Health;
    if (auto* b = o->GetComponent<BossHealth>()) return b->currentHealth;
    return -1.f;
}

StandStillWatch::StandStillWatch(World& world, float tolerance) : world_(world), tolerance_(tolerance) {
    for (GameObject* o : world.objects()) {
        if (!IsPigOrBlock(o)) continue;
        Vector2 at = Flat(o->transform()->position());
        Watched w;
        w.object = o;
        w.name = o->name;
        w.from = w.beatFrom = w.beatTo = at;
        w.health = w.lastHealth = PieceHealth(o);
        auto* patrol = o->GetComponent<BossMovement>();
        // Only an enabled patrol with both ends set gets a beat; otherwise both ends stay at the
        // starting point.
        if (patrol && patrol->enabled() && patrol->pointA && patrol->pointB) {
            w.beatFrom = Flat(patrol->pointA->transform()->position());
            w.beatTo = Flat(patrol->pointB->transform()->position());
        }
        watched_.push_back(std::move(w));
    }
}

bool StandStillWatch::Step() {
    if (done()) return false;
    world_.Frame(1.f / 60.f);
    ++frame_;
    for (Watched& w : watched_) {
        GameObject* o = w.object.get();
        if (!o) {
            // A piece that already has a fault keeps it, and its last measured distance and health
            // stay as they were.
            if (w.faultFrame < 0) w.faultFrame = frame_, w.fault = PieceFault::Destroyed;
            continue;
        }
        Vector2 p = Flat(o->transform()->position());
        w.farthest = std::max(w.farthest, DistanceFromBeat(p, w.beatFrom, w.beatTo));
        w.lastHealth = PieceHealth(o);
        // The first fault is final, but distance and health above go on being updated for the
        // report.
        if (w.faultFrame >= 0) continue;
        // Movement is tested first, so a piece that moves too far and changes health on the same
        // frame counts as moved.
        if (w.farthest > tolerance_) {
            w.faultFrame = frame_;
            w.fault = PieceFault::Moved;
        } else if (w.lastHealth != w.health) {
            w.faultFrame = frame_;
            w.fault = PieceFault::LostHealth;
        }
    }
    return !done();
}

StandStillResult StandStillWatch::Result() const {
    StandStillResult result;
    result.watched = static_cast<int>(watched_.size());
    for (const Watched& w : watched_) {
        if (w.faultFrame < 0) continue;
        result.faults.push_back({w.name, w.from, w.fault, w.farthest, w.health, w.lastHealth, w.faultFrame});
    }
    // Scene order among the pieces that showed on the same frame.
    std::stable_sort(result.faults.begin(), result.faults.end(),
                     [](const PieceMotion& a, const PieceMotion& b) { return a.frame < b.frame; });
    result.standsStill = result.faults.empty();
    return result;
}

StandStillResult StandStillWatch::Run() {
    while (Step()) {
    }
    return Result();
}

}  // namespace vs
