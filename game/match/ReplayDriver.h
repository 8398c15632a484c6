#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/match/GameTypes.h"

namespace vs {

class SlingShot;
class World;

// One throw of a replay: the pull, as an offset from the slingshot's middle, and optionally the moment
// (seconds of game time after the release) of the tap that fires the vegetable's ability.
struct ReplayStep {
    Vector2 pull;
    std::optional<float> tap;

    ReplayStep() = default;
    ReplayStep(Vector2 p, std::optional<float> tapTime = std::nullopt) : pull(p), tap(tapTime) {}
    ReplayStep(float x, float y) : pull(x, y) {}
    bool operator==(const ReplayStep&) const = default;
};

// A recorded way through a level: one step per throw. In the file a step is [dx, dy] (a plain pull, as
// older replays have it) or [dx, dy, tap].
struct Replay {
    std::string scene;
    uint32_t seed = 0;
    std::vector<ReplayStep> pulls;
    // A level that is not a file of the build (a player's): its scene text, loaded under the name `scene`.
    // Not part of the file: a replay file names its scene.
    std::shared_ptr<const std::string> sceneText;

    static bool Load(const std::string& path, Replay& out, std::string& error);
    bool Save(const std::string& path, std::string& error) const;
};

// Plays a level headless by feeding pointer input, the way a player would: the first tap, then for each
// throw a press on the waiting projectile, a drag to the pull point and a release. The World must have
// the level loaded and the engine services installed.
class ReplayDriver final {
public:
    // How long one throw may take to play out, in frames, unless a caller says otherwise.
    static constexpr int kMaxFramesPerThrow = 1200;

    explicit ReplayDriver(World& world, float frameTime = 1.f / 60.f) : world_(world), dt_(frameTime) {}

    // Plays the throws in order; stops early when the level is decided. Returns the final match state.
    // The same as PlayThrows, then Finish.
    GameState Play(const std::vector<ReplayStep>& steps, int maxFramesPerThrow = kMaxFramesPerThrow);
    // Throws each step as soon as a projectile waits; false when the level was decided (or no projectile
    // came) before every step was thrown. Further throws may follow while it returns true.
    bool PlayThrows(const std::vector<ReplayStep>& steps, int maxFramesPerThrow = kMaxFramesPerThrow);
    // Lets the last shot play out until the level is decided or the slingshot is ready again.
    GameState Finish(int maxFrames = kMaxFramesPerThrow);
    // Waits for the next projectile to sit on the slingshot; false when the level was decided instead.
    // Asked again before any frame has run, it is still sitting there: true at once.
    bool WaitForThrowable(int maxFrames);
    void Throw(Vector2 pull);
    // A tap anywhere on the screen `seconds` after the last release (at once when that time has passed).
    void TapAfterRelease(float seconds);
    int frames() const { return frames_; }
    int pigsLeft() const;
    // What the bosses still have of their health: how far a throw that kills no pig got.
    float bossHealthLeft() const;
    // The pointer events fed so far as a scripted-input timeline (the --input format), so that a replay
    // can be watched or photographed in the game itself.
    bool SaveTimeline(const std::string& path, std::string& error) const;
    // The same as text; with `worldUnits` the positions are world points ("wx", "wy"), as the camera of
    // the moment saw them, so that a window of another size plays them where they belong.
    std::string TimelineText(bool worldUnits = false) const;

private:
    struct Fed {
        int frame;
        const char* kind;
        Vector2 screen;
        Vector2 world;
    };
    void Feed(const char* kind, Vector2 screen);
    void Step(int n = 1);
    Vector2 ToScreen(Vector2 world) const;
    SlingShot* Sling();

    World& world_;
    float dt_;
    int frames_ = 0;
    int releaseFrame_ = 0;
    int64_t placedAt_ = -1;  // the world frame at which a wait last saw the projectile placed
    std::vector<Fed> fed_;
    Ref<SlingShot> sling_;
};

}  // namespace vs
