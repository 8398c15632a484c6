#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vs {

class GameObject;
class World;

// How a piece of a level left alone gave itself away.
enum class PieceFault { Moved, LostHealth, Destroyed };

const char* PieceFaultName(PieceFault fault);  // "moved", "lost health", "destroyed"

struct PieceMotion {
    std::string piece;  // the object's name
    Vector2 from;       // where the level put it: tells apart pieces of one name
    PieceFault fault = PieceFault::Moved;
    float moved = 0.f;   // the farthest it went from its place (a patrolling boss: from his beat), metres
    float healthBefore = 0.f, healthAfter = 0.f;
    int frame = 0;  // the frame of the watch on which it first showed
};

struct StandStillResult {
    bool standsStill = true;
    int watched = 0;  // pigs and blocks watched
    // Every piece that failed, in the order they first showed (the first is the one that moved first);
    // each with the farthest it went and its health at the end of the watch.
    std::vector<PieceMotion> faults;
};

// Watches a loaded level that nobody touches: every pig and block must stay where the level put it (within
// `tolerance`), keep all its health, and stay alive. Step it frame by frame (so a caller can spread it over
// time) or call Run. Begin after the level's first frame, so that every piece has been placed.
class StandStillWatch final {
public:
    static constexpr int kFrames = 600;  // 10 s at 60 frames a second
    static constexpr float kTolerance = 0.05f;

    explicit StandStillWatch(World& world, float tolerance = kTolerance);

    // One frame of the world; false once `kFrames` frames have been watched.
    bool Step();
    int frame() const { return frame_; }
    bool done() const { return frame_ >= kFrames; }
    // The verdict so far (final once done()).
    StandStillResult Result() const;

    // Runs the rest of the watch.
    StandStillResult Run();

private:
    struct Watched {
        Ref<GameObject> object;
        std::string name;
        Vector2 from;
        Vector2 beatFrom, beatTo;  // the same point for all but a patrolling boss
        float health = -1.f;
        float farthest = 0.f;
        float lastHealth = -1.f;
        int faultFrame = -1;
        PieceFault fault = PieceFault::Moved;
    };
    World& world_;
    float tolerance_;
    int frame_ = 0;
    std::vector<Watched> watched_;
};

// A pig's or block's health, or a negative value when it has none of its own.
float PieceHealth(GameObject* object);

}  // namespace vs
