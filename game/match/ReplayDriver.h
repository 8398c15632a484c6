#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/match/GameTypes.h"

namespace vs {

class World;

// A recorded way through a level: the pull of each throw, as an offset from the slingshot's middle.
struct Replay {
    std::string scene;
    uint32_t seed = 0;
    std::vector<Vector2> pulls;

    static bool Load(const std::string& path, Replay& out, std::string& error);
    bool Save(const std::string& path, std::string& error) const;
};

// Plays a level headless by feeding pointer input, the way a player would: the first tap, then for each
// throw a press on the waiting projectile, a drag to the pull point and a release. The World must have
// the level loaded and the engine services installed.
class ReplayDriver final {
public:
    explicit ReplayDriver(World& world, float frameTime = 1.f / 60.f) : world_(world), dt_(frameTime) {}

    // Plays the throws in order; stops early when the level is decided. Returns the final match state.
    GameState Play(const std::vector<Vector2>& pulls, int maxFramesPerThrow = 1200);
    // Waits for the next projectile to sit on the slingshot; false when the level was decided instead.
    bool WaitForThrowable(int maxFrames);
    void Throw(Vector2 pull);
    int frames() const { return frames_; }
    int pigsLeft() const;
    // What the bosses still have of their health: how far a throw that kills no pig got.
    float bossHealthLeft() const;
    // The pointer events fed so far as a scripted-input timeline (the --input format), so that a replay
    // can be watched or photographed in the game itself.
    bool SaveTimeline(const std::string& path, std::string& error) const;

private:
    struct Fed {
        int frame;
        const char* kind;
        Vector2 screen;
    };
    void Feed(const char* kind, Vector2 screen);
    void Step(int n = 1);
    Vector2 ToScreen(Vector2 world) const;

    World& world_;
    float dt_;
    int frames_ = 0;
    std::vector<Fed> fed_;
};

}  // namespace vs
