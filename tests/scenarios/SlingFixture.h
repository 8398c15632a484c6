/*
 * Builds a slingshot level from inline JSON and plays it through injected pointer events, turning
 * world points into screen points with the main camera. A test calls Open, then BringBird to get a
 * projectile onto the slingshot, then Pull to launch it. Progress is read from the static
 * GameManager::CurrentGameState. Open may be called again within a test, which loads a new scene
 * and looks up the sling and game pointers afresh.
 */
#pragma once

#include <string>

#include "engine/input/InputService.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "game/camera/CameraFollow.h"
#include "game/match/GameManager.h"
#include "game/sling/Bird.h"
#include "game/sling/SlingShot.h"
#include "tests/support/TestWorld.h"

namespace vs::test {

// A small level: camera, ground, the slingshot at (-5, -2.72) with its wait position at (-5, -1.82),
// `birds` tomatoes in a row and optionally one pig far away on the ground. Drives the pointer in world units.
class SlingFixture : public ::testing::Test {
protected:
    // `extra` is pasted straight after the last object of the array, so when not empty it must
    // begin with a comma, as the tomatoes and the pig do.
    static std::string LevelJson(int birds, bool withPig, const std::string& extra = "") {
        std::string objects = R"(
          {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
           "components": [{"type": "Camera", "orthographicSize": 5.4}, {"type": "CameraFollow"}]},
          {"name": "Ground", "position": [8, -4.6], "components": [{"type": "BoxCollider2D", "size": [80, 1.2]}]},
          {"template": "@Slingshot", "id": "sling", "name": "Slingshot", "position": [-5, -2.72], "components": [
            {"type": "SlingShot", "LeftSlingshotOrigin": "#sling/LeftOrigin", "RightSlingshotOrigin": "#sling/RightOrigin",
             "SlingshotLineRenderer1": "#sling/BandBack", "SlingshotLineRenderer2": "#sling/BandFront",
             "TrajectoryLineRenderer": "#sling/Trajectory", "BirdWaitPosition": "#sling/WaitPosition",
             "ThrowSpeed": 7, "birdTrailEffect": "#sling/Trail", "trajectoryDotPrefab": "@TrajectoryDot"}]},
          {"id": "touch", "name": "TouchController", "components": [{"type": "TouchController"}]},
          {"id": "game", "name": "GameManager", "components": [{"type": "GameManager", "slingshot": "#sling", "cameraFollow": "#camera"}]})";
        for (int i = 0; i < birds; ++i) {
            // Names count from 1 while `i` counts from 0, and each tomato stands 0.8 further left:
            // "Tomato 1" at x = -7, "Tomato 2" at -7.8, "Tomato 3" at -8.6.
            objects += R"(, {"template": "@Tomato", "name": "Tomato )" + std::to_string(i + 1) + R"(", "position": [)" +
                       std::to_string(-7.0 - 0.8 * i) + R"(, -3.7], "components": [{"type": "Bird", "touchController": "#touch"}]})";
        }
        if (withPig) {
            objects += R"(, {"name": "Pig", "tag": "Pig", "position": [30, -3.6], "components": [
                {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.4}]})";
        }
        return "{\"objects\": [" + objects + extra + "]}";
    }

    void Open(int birds, bool withPig, const std::string& extra = "") {
        ASSERT_TRUE(tw.LoadText(LevelJson(birds, withPig, extra)));
        tw.Step();
        sling = tw->Find("Slingshot")->GetComponent<SlingShot>();
        game = tw->Find("GameManager")->GetComponent<GameManager>();
    }

    // Takes the point on the z = 0 plane and needs a main camera, so call it only after Open.
    Vector2 Screen(Vector2 world) {
        Vector3 s = Camera::main()->WorldToScreenPoint({world.x, world.y, 0.f});
        return {s.x, s.y};
    }
    InputService& input() { return *tw->GetService<InputService>(); }

    // The first tap, then wait for the projectile to arrive on the slingshot.
    void BringBird() {
        input().InjectPointerDown(Screen({0, 0}));
        tw.Step();
        input().InjectPointerUp(Screen({0, 0}));
        tw.Step();
        // The result is dropped, so running out of the 5 s does not fail here; it shows in the
        // test's later checks.
        WaitForState(GameState::Playing, 5.f);
        tw.Step();  // the first idle frame places it
    }
    bool WaitForState(GameState state, float seconds) {
        // Seconds become frames at Step's default 1/60 s, so 8 s is at most 480 frames. The state
        // is tested before each step: if it already matches, no frame runs. To wait for the next
        // turn, first wait for a state in between.
        for (int i = 0; i < static_cast<int>(seconds * 60) && GameManager::CurrentGameState != state; ++i) tw.Step();
        return GameManager::CurrentGameState == state;
    }
    // Press on the waiting projectile, drag to `to` (world), release.
    void Pull(Vector2 to, Vector2 grab = {-5.f, -1.82f}) {
        // The default grab point is the slingshot's wait position, so the drag to (-6.2, -2.3) is
        // a pull of (-1.2, -0.48).
        input().InjectPointerDown(Screen(grab));
        tw.Step();
        input().InjectPointerMove(Screen(to));
        tw.Step();
        tw.Step();
        // The target is converted again here, so the release matches the same world point even if
        // the camera moved during the drag.
        input().InjectPointerUp(Screen(to));
        tw.Step();
    }
    // Looks up by name, so destroying one tomato does not shift the index of the others.
    GameObject* BirdAt(int i) { return tw->Find("Tomato " + std::to_string(i + 1)); }

    TestWorld tw;
    // Not owned: both point into the scene that Open loaded last and are null before the first
    // Open.
    SlingShot* sling = nullptr;
    GameManager* game = nullptr;
};

}  // namespace vs::test
