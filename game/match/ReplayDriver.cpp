/*
 * Reads and writes replay files, and plays a level by turning pulls into pointer events fed to the
 * world's input service between frames. Replay::Load checks a file strictly before handing over
 * its steps, and Save writes the form that Load accepts. For each step the driver waits for a
 * projectile on an idle slingshot, presses, drags, holds, releases and perhaps taps; Finish then
 * lets the last shot play out. Each event fed is also logged with its frame number, from which the
 * timeline text is made. Frames have to run through Step, because the count it keeps dates both
 * the log and the taps.
 */
#include "game/match/ReplayDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/content/JsonFile.h"
#include "engine/content/LoadContext.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/FileWrite.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "game/level/BossBromHealth.h"
#include "game/level/BossHealth.h"
#include "game/match/GameManager.h"
#include "game/sling/SlingShot.h"

namespace vs {

// Everything is gathered in a local replay, so on failure `out` keeps what it held and `error`
// names the path and the offending part. A file without a seed gets 0.
bool Replay::Load(const std::string& path, Replay& out, std::string& error) {
    nlohmann::json doc;
    if (!SceneLoader::ParseFile(path, doc, error)) return false;
    // `contains` goes before each `[]`: on a non-const object `[]` would insert a null for a
    // missing key.
    if (!doc.is_object() || !doc.contains("scene") || !doc["scene"].is_string() || !doc.contains("pulls") ||
        !doc["pulls"].is_array()) {
        error = path + ": a replay is {\"scene\": name, \"seed\": n, \"pulls\": [[dx, dy], ...]}";
        return false;
    }
    // Unknown keys are refused so that a misspelt one, say "sed", is reported instead of quietly
    // leaving the seed at 0.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "scene" && it.key() != "seed" && it.key() != "pulls") {
            error = path + ": unknown field \"" + ClipForMessage(it.key()) + "\" (expected scene, seed, pulls)";
            return false;
        }
    }
    Replay r;
    r.scene = doc["scene"].get<std::string>();
    if (doc.contains("seed")) {
        auto seed = IntegerIn(doc["seed"], 0, std::numeric_limits<uint32_t>::max());
        if (!seed) {
            error = path + ": \"seed\" must be a whole number from 0 to 4294967295, got " + DescribeJson(doc["seed"]);
            return false;
        }
        r.seed = static_cast<uint32_t>(*seed);
    }
    for (size_t i = 0; i < doc["pulls"].size(); ++i) {
        const auto& p = doc["pulls"][i];
        bool shaped = p.is_array() && (p.size() == 2 || p.size() == 3) && FitsFloat(p[0]) && FitsFloat(p[1]);
        bool tapped = shaped && p.size() == 3;
        // The order matters: `p[2]` is looked at only once the step is known to be an array of
        // three.
        if (!shaped || (tapped && (!FitsFloat(p[2]) || p[2].get<double>() < 0.0 || p[2].get<double>() > 1e4))) {
            error = path + ": pull " + std::to_string(i) + " is not [dx, dy] or [dx, dy, tap seconds >= 0]: " +
                    DescribeJson(p);
            return false;
        }
        Vector2 pull{p[0].get<float>(), p[1].get<float>()};
        // A player cannot pull further than the slingshot lets them; a replay that claims to is not one.
        if (pull.magnitude() > SlingShot::MaxPullDistance * 1.001f) {
            error = path + ": pull " + std::to_string(i) + " " + DescribeJson(p) +
                    " is longer than the slingshot's reach of 1.5";
            return false;
        }
        ReplayStep step{pull};
        if (tapped) step.tap = p[2].get<float>();
        r.pulls.push_back(step);
    }
    // Replaces the whole of `out`, so a scene text it held before is dropped as well.
    out = std::move(r);
    return true;
}

// The scene name goes through the JSON writer to have its quotes and backslashes escaped. Nine
// significant digits are enough for a float to survive the trip through text.
bool Replay::Save(const std::string& path, std::string& error) const {
    // Floats are written so that they read back bit for bit: a replay that rounds is a replay that lies.
    std::string text = "{\n  \"scene\": " + nlohmann::json(scene).dump() + ",\n  \"seed\": " + std::to_string(seed) +
                       ",\n  \"pulls\": [";
    char buf[64];
    for (size_t i = 0; i < pulls.size(); ++i) {
        const ReplayStep& step = pulls[i];
        if (step.tap) {
            std::snprintf(buf, sizeof buf, "%s[%.9g, %.9g, %.9g]", i ? ", " : "", step.pull.x, step.pull.y, *step.tap);
        } else {
            std::snprintf(buf, sizeof buf, "%s[%.9g, %.9g]", i ? ", " : "", step.pull.x, step.pull.y);
        }
        text += buf;
    }
    text += "]\n}\n";
    if (const std::string why = WriteWholeFile(path, text); !why.empty()) {
        error = "cannot write " + path + ": " + why;
        return false;
    }
    return true;
}

// Script frame 0 is the first world frame after the timeline is installed, which is when the next
// Frame() call picks these events up.
void ReplayDriver::Feed(const char* kind, Vector2 screen) {
    // With no input service nothing is logged either, so the timeline holds just the events that
    // were injected.
    auto* input = world_.GetService<InputService>();
    if (!input) return;
    std::string k = kind;
    if (k == "press") input->InjectPointerDown(screen);
    else if (k == "move") input->InjectPointerMove(screen);
    else input->InjectPointerUp(screen);
    Vector2 world;
    if (Camera* cam = Camera::main()) {
        Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0.f});
        world = {w.x, w.y};
    }
    // `kind` is kept as a bare pointer, so callers must pass string literals. The world point is
    // worked out now because the camera may have moved by the time the timeline is written.
    fed_.push_back({frames_, kind, screen, world});
}

std::string ReplayDriver::TimelineText(bool worldUnits) const {
    std::string text = "[\n";
    char buf[160];
    for (size_t i = 0; i < fed_.size(); ++i) {
        const Vector2 at = worldUnits ? fed_[i].world : fed_[i].screen;
        std::snprintf(buf, sizeof buf, "  {\"frame\": %d, \"kind\": \"%s\", \"%s\": %.9g, \"%s\": %.9g}%s\n", fed_[i].frame,
                      fed_[i].kind, worldUnits ? "wx" : "x", at.x, worldUnits ? "wy" : "y", at.y,
                      i + 1 < fed_.size() ? "," : "");
        text += buf;
    }
    text += "]\n";
    return text;
}

bool ReplayDriver::SaveTimeline(const std::string& path, std::string& error) const {
    if (const std::string why = WriteWholeFile(path, TimelineText()); !why.empty()) {
        error = "cannot write " + path + ": " + why;
        return false;
    }
    return true;
}

void ReplayDriver::Step(int n) {
    for (int i = 0; i < n; ++i) {
        world_.Frame(dt_);
        ++frames_;
    }
}

// Asked every frame of a wait: the level's one slingshot is kept while it stays alive and active.
SlingShot* ReplayDriver::Sling() {
    // A slingshot that was destroyed or switched off is looked up again; the result may be null,
    // which callers check.
    SlingShot* kept = sling_.get();
    if (kept && kept->gameObject()->activeInHierarchy()) return kept;
    kept = world_.FindObjectOfType<SlingShot>();
    sling_ = kept;
    return kept;
}

Vector2 ReplayDriver::ToScreen(Vector2 world) const {
    Camera* cam = Camera::main();
    if (!cam) return {};
    Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0.f});
    return {s.x, s.y};
}

float ReplayDriver::bossHealthLeft() const {
    float total = 0.f;
    // Each boss is clamped at zero so that overkill on one does not hide what another has left:
    // -20 and 30 give 30, not 10.
    for (const BossHealth* b : world_.FindObjectsOfType<BossHealth>()) total += std::max(b->currentHealth, 0.f);
    for (const BossBromHealth* b : world_.FindObjectsOfType<BossBromHealth>()) total += std::max(b->currentHealth, 0.f);
    return total;
}

int ReplayDriver::pigsLeft() const { return static_cast<int>(world_.FindGameObjectsWithTag("Pig").size()); }

bool ReplayDriver::WaitForThrowable(int maxFrames) {
    if (!world_.GetService<InputService>()) return false;
    // The projectile was already seen placed at this very world frame, so a repeated call costs no
    // frame and leaves the simulation as it is.
    if (placedAt_ == world_.time().frameCount) return true;
    // The match state is static and still holds the previous level's until the match controller's set-up.
    if (frames_ == 0) Step();
    // A level still at its start needs one tap to begin. Press and release get a frame each, so
    // the game sees the pointer go down before it comes up. These frames do not count towards
    // `maxFrames`.
    if (GameManager::CurrentGameState == GameState::Start) {
        Feed("press", ToScreen({0.f, 0.f}));
        Step();
        Feed("release", ToScreen({0.f, 0.f}));
        Step();
    }
    for (int i = 0; i < maxFrames; ++i) {
        GameState s = GameManager::CurrentGameState;
        if (s == GameState::Won || s == GameState::Lost) return false;
        SlingShot* sling = Sling();
        if (s == GameState::Playing && sling && sling->enabled() && sling->BirdToThrow &&
            sling->slingshotState == SlingshotState::Idle) {
            Step();  // the first idle frame places the projectile
            placedAt_ = world_.time().frameCount;
            return true;
        }
        Step();
    }
    return false;
}

// Takes 22 frames: one for the press, 20 held and one for the release. It does no waiting of its
// own, so call WaitForThrowable first.
void ReplayDriver::Throw(Vector2 pull) {
    SlingShot* sling = Sling();
    if (!sling || !sling->BirdWaitPosition) return;
    Vector3 w = sling->BirdWaitPosition->position();
    Vector3 m = sling->middle();
    Feed("press", ToScreen({w.x, w.y}));
    Step();
    Feed("move", ToScreen(Vector2{m.x, m.y} + pull));
    Step(20);  // held a moment, as a player would, so the preview shows
    // Converted to the screen afresh, since the camera may have moved while the pull was held; the
    // release then still falls on the same world point.
    Feed("release", ToScreen(Vector2{m.x, m.y} + pull));
    releaseFrame_ = frames_;
    Step();
}

// The tap goes to the middle of the top edge, clear of the interface's buttons in the corners.
void ReplayDriver::TapAfterRelease(float seconds) {
    // At 60 frames a second, a tap 0.5 s after a release at frame 100 is due at frame 130. Throw
    // has already run the release frame, so 29 more pass before the press. A tap at 0 s is already
    // overdue and goes in at once, at frame 101.
    int due = releaseFrame_ + static_cast<int>(std::lround(seconds / dt_));
    if (frames_ < due) Step(due - frames_);
    Camera* cam = Camera::main();
    Vector2 at = cam ? Vector2{static_cast<float>(cam->pixelWidth()) * 0.5f, static_cast<float>(cam->pixelHeight()) * 0.9f} : Vector2{};
    Feed("press", at);
    Step();
    Feed("release", at);
    Step();
}

// The tap is played before waiting for the next projectile, so that it counts from its own throw's
// release. True means every step was thrown, not that the last one has landed.
bool ReplayDriver::PlayThrows(const std::vector<ReplayStep>& steps, int maxFramesPerThrow) {
    for (const ReplayStep& step : steps) {
        if (!WaitForThrowable(maxFramesPerThrow)) return false;
        Throw(step.pull);
        if (step.tap) TapAfterRelease(*step.tap);
    }
    return true;
}

// If the frames run out first, the state returned may still be an undecided one.
GameState ReplayDriver::Finish(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        GameState s = GameManager::CurrentGameState;
        if (s == GameState::Won || s == GameState::Lost) break;
        SlingShot* sling = Sling();
        if (s == GameState::Playing && sling && sling->enabled() && sling->slingshotState == SlingshotState::Idle) break;
        Step();
    }
    return GameManager::CurrentGameState;
}

GameState ReplayDriver::Play(const std::vector<ReplayStep>& steps, int maxFramesPerThrow) {
    // The result can be ignored: when the level was decided early, Finish returns that state
    // without running another frame.
    PlayThrows(steps, maxFramesPerThrow);
    return Finish(maxFramesPerThrow);
}

}  // namespace vs
