/*
 * Checks how the camera answers input and screen shape: panning by drag, zooming by pinch or
 * wheel, a view size picked from the aspect ratio, and backgrounds that follow the camera. The
 * input tests share a fixture that injects pointer and touch events and steps the world between
 * them, because the behaviours compare one frame with the next. Panning also depends on the
 * slingshot's state and the static game state, which the tests set directly. The last two tests
 * need no fixture: one calls a static function, the other builds its own small scene.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/camera/CameraFixAspectRatio.h"
#include "game/camera/CameraMove.h"
#include "game/camera/CameraPinchToZoom.h"
#include "game/camera/ParallaxScrolling.h"
#include "engine/input/InputService.h"
#include "game/match/GameManager.h"
#include "game/sling/SlingShot.h"
#include "tests/support/TestWorld.h"

namespace vs::test {
namespace {

// A camera with the input behaviours and a slingshot whose state the tests set by hand (it never updates).
class CameraInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tw.LoadText(R"({"objects": [
            {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [2, 1, -10], "components": [
                {"type": "Camera", "orthographicSize": 5.4}, {"type": "CameraMove", "SlingShot": "#sling"},
                {"type": "CameraPinchToZoom"}]},
            {"id": "sling", "name": "Sling", "components": [{"type": "SlingShot", "enabled": false}]}]})"));
        camera = tw->Find("Main Camera");
        sling = tw->Find("Sling")->GetComponent<SlingShot>();
        zoom = camera->GetComponent<CameraPinchToZoom>();
        GameManager::CurrentGameState = GameState::Playing;
        tw.Step();
    }
    // The game state is static and outlives the world, so it is put back for whatever test runs
    // next.
    void TearDown() override { GameManager::CurrentGameState = GameState::Start; }
    InputService& input() { return *tw->GetService<InputService>(); }
    Vector3 CameraAt() { return camera->transform()->position(); }
    // Holds the pointer at `from`, then drags it by `step` pixels a frame for `frames` frames.
    void Drag(Vector2 from, Vector2 step, int frames, int holdFrames = 6) {
        input().InjectPointerDown(from);
        tw.Step();
        Vector2 p = from;
        for (int i = 0; i < holdFrames; ++i) tw.Step();
        for (int i = 0; i < frames; ++i) {
            p += step;
            input().InjectPointerMove(p);
            tw.Step();
        }
        input().InjectPointerUp(p);
        tw.Step();
    }
    TestWorld tw;
    GameObject* camera = nullptr;
    SlingShot* sling = nullptr;
    CameraPinchToZoom* zoom = nullptr;
};

TEST_F(CameraInputTest, PanningMovesAgainstTheFingerOnlyWhileTheSlingshotWaitsInPlay) {
    Vector3 start = CameraAt();
    Drag({900, 300}, {-20, -10}, 20);  // finger left and down: the view goes right and up
    EXPECT_GT(CameraAt().x, start.x);
    EXPECT_GT(CameraAt().y, start.y);

    struct Gate {
        const char* name;
        SlingshotState sling;
        GameState game;
    };
    // Each row breaks one condition and keeps the other: the first two have a busy slingshot
    // during play, the last two an idle slingshot outside play. Positions are compared exactly,
    // since a closed gate must not move the view at all.
    for (Gate g : {Gate{"pulling", SlingshotState::UserPulling, GameState::Playing},
                   Gate{"flying", SlingshotState::BirdFlying, GameState::Playing},
                   Gate{"moving in", SlingshotState::Idle, GameState::BirdMovingToSlingshot},
                   Gate{"won", SlingshotState::Idle, GameState::Won}}) {
        sling->slingshotState = g.sling;
        GameManager::CurrentGameState = g.game;
        Vector3 before = CameraAt();
        Drag({900, 300}, {-20, -10}, 20);
        EXPECT_EQ(CameraAt().x, before.x) << g.name;
        EXPECT_EQ(CameraAt().y, before.y) << g.name;
    }
}

TEST_F(CameraInputTest, ATapShorterThanTheHoldAndTheFirstMovingFrameMoveNothing) {
    Vector3 start = CameraAt();
    // One still frame and two moving ones after the press end before the hold time is over, so
    // even 200 pixels a frame have no effect.
    Drag({900, 300}, {-200, 0}, 2, 1);  // moves within 0.05 s of the press
    EXPECT_EQ(CameraAt().x, start.x);
    // Held for 0.05 s (two frames after the press), then moved: the first frame past the hold starts from
    // standstill; the next one moves.
    input().InjectPointerDown({900, 300});
    tw.Step(3);
    input().InjectPointerMove({700, 300});
    tw.Step();
    EXPECT_EQ(CameraAt().x, start.x);
    input().InjectPointerMove({500, 300});
    tw.Step();
    EXPECT_GT(CameraAt().x, start.x);
    input().InjectPointerUp({500, 300});
    tw.Step();
}

TEST_F(CameraInputTest, PanningStopsAtItsLimits) {
    // 80 frames of 60 pixels drag 4800 pixels along each axis, far more than the range needs.
    // Pulling left and down drives the view to its maximum, and the opposite drag takes it to its
    // minimum.
    Drag({1200, 700}, {-60, -60}, 80);
    EXPECT_FLOAT_EQ(CameraAt().x, CameraMove::maxX);
    EXPECT_FLOAT_EQ(CameraAt().y, CameraMove::maxY);
    Drag({100, 100}, {60, 60}, 80);
    EXPECT_FLOAT_EQ(CameraAt().x, CameraMove::minX);
    EXPECT_FLOAT_EQ(CameraAt().y, CameraMove::minY);
}

TEST_F(CameraInputTest, PinchAndWheelZoomWithinTwoAndTwelveWhateverTheSpeed) {
    auto* cam = camera->GetComponent<Camera>();
    zoom->orthoZoomSpeed = 50.f;
    // Fingers moving together zoom out, apart zoom in; the game state does not matter.
    auto pinch = [&](float from, float to) {
        input().InjectTouchBegin(0, {640 - from, 360});
        input().InjectTouchBegin(1, {640 + from, 360});
        tw.Step();
        input().InjectTouchMove(0, {640 - to, 360});
        input().InjectTouchMove(1, {640 + to, 360});
        tw.Step();
        input().InjectTouchEnd(0, {640 - to, 360});
        input().InjectTouchEnd(1, {640 + to, 360});
        tw.Step();
    };
    // The finger distance shrinks from 600 to 200 pixels. At speed 50 such a change overshoots by
    // far, so the size lands exactly on the limit of 12, and the reverse pinch on 2.
    pinch(300, 100);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 12.f);
    pinch(100, 300);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 2.f);
    zoom->orthoZoomSpeed = 0.5f;
    // The size is at its lower limit of 2 here, which leaves the most room for zooming out before
    // the upper limit could cut the step short.
    float before = cam->orthographicSize;
    tw->GetService<InputService>()->InjectWheel(-3.f);  // towards the user: out
    tw.Step();
    EXPECT_NEAR(cam->orthographicSize, before + 3.f * CameraPinchToZoom::pixelsPerWheelStep * 0.5f, 1e-5f);
}

TEST(CameraFixAspectRatioTest, TwoPhoneShapesGetTheirSizesAndEveryOtherKeepsTheScenes) {
    // The matches have some tolerance: 0.555 and 9/16 = 0.5625 still count as 0.56, while 0.57
    // does not. Unmatched shapes get back the 5.4 that was passed in.
    struct Case {
        float aspect;
        float size;
    } cases[] = {{0.6f, 12.f}, {1080.f / 1800.f, 12.f}, {0.56f, 4.6f}, {9.f / 16.f, 4.6f},
                 {0.555f, 4.6f}, {0.57f, 5.4f}, {0.46f, 5.4f}, {16.f / 9.f, 5.4f}};
    for (Case c : cases) EXPECT_FLOAT_EQ(CameraFixAspectRatio::SizeFor(c.aspect, 5.4f), c.size) << c.aspect;
}

TEST(ParallaxScrollingTest, AFactorOfOneMovesWithTheCameraAndTwoHalfAsFar) {
    TestWorld tw;
    ASSERT_TRUE(tw.LoadText(R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "One", "position": [1, 2], "components": [{"type": "ParallaxScrolling", "ParallaxFactor": 1}]},
        {"name": "Two", "position": [1, 2], "components": [{"type": "ParallaxScrolling", "ParallaxFactor": 2}]}]})"));
    tw.Step();
    // The camera moves by 4 sideways between the two steps. Each object adds that distance divided
    // by its factor: 1 + 4 / 1 = 5 and 1 + 4 / 2 = 3. The 3 units upwards are there to show that
    // height is ignored.
    tw->Find("Cam")->transform()->SetPosition({4, 3, -10});
    tw.Step();
    EXPECT_FLOAT_EQ(tw->Find("One")->transform()->position().x, 5.f);
    EXPECT_FLOAT_EQ(tw->Find("Two")->transform()->position().x, 3.f);
    EXPECT_FLOAT_EQ(tw->Find("Two")->transform()->position().y, 2.f);  // sideways only
}

}  // namespace
}  // namespace vs::test
