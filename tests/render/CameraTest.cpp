/*
 * Checks how a camera converts between world, screen and viewport points, how its aspect follows
 * the screen, and which camera counts as the main one. The z of a screen or viewport point is its
 * depth in front of the camera, so the plane z = 0 is at depth 10 for a camera at z = -10. The
 * screen size is static state, so the fixture sets it to 1280 x 720 before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace vs {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override { Screen::SetSize(1280, 720); }
    void TearDown() override { Screen::SetSize(1280, 720); }

    // The object's name does not make it the main camera. That goes by tag, which the last test
    // sets itself.
    Camera* MakeCamera(Vector3 position, float rotation = 0.f) {
        GameObject* go = world_.CreateGameObject("Main Camera");
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
        return go->AddComponent<Camera>();
    }

    World world_;
};

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    struct Case {
        const char* label;
        bool orthographic;
        float size;  // orthographic size or field of view
        Vector3 position;
        float rotation;
    };
    const Case cases[] = {
        {"level camera", true, 5.4f, {3.f, 1.f, -10.f}, 0.f},
        {"tilted orthographic", true, 2.f, {-4.f, 0.5f, -10.f}, 30.f},
        {"perspective", false, 60.f, {0.f, 0.f, -10.f}, 0.f},
        {"tilted perspective", false, 35.f, {1.f, -2.f, -20.f}, -15.f},
    };
    for (const Case& c : cases) {
        Camera* camera = MakeCamera(c.position, c.rotation);
        camera->orthographic = c.orthographic;
        // The case's one size is written to both fields; the projection in use decides which of
        // them matters.
        camera->orthographicSize = c.size;
        camera->fieldOfView = c.size;
        for (Vector3 p : {Vector3{0.f, 0.f, 0.f}, Vector3{8.f, -4.f, 0.f}, Vector3{-3.5f, 2.25f, 5.f}}) {
            Vector3 screen = camera->WorldToScreenPoint(p);
            // Depth is measured from the camera: a point at z = 5 seen from z = -10 has depth 15.
            EXPECT_NEAR(screen.z, p.z - c.position.z, 1e-4f) << c.label;
            ExpectNear(camera->ScreenToWorldPoint(screen), p, 1e-4f, c.label);
        }
        for (Vector3 s : {Vector3{0.f, 0.f, 10.f}, Vector3{640.f, 360.f, 10.f}, Vector3{1280.f, 720.f, 4.f},
                          Vector3{17.f, 701.f, 25.f}}) {
            // The tolerance is wider than above because these are pixels, with values up to 1280,
            // where a float resolves less finely.
            ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(s)), s, 2e-3f, c.label);
        }
        world_.Destroy(camera->gameObject());
        world_.Frame(0.f);
    }
}

TEST_F(CameraTest, ViewportCornersOfTheLevelCamera) {
    // Size 5.4 on 16:9 shows 19.2 x 10.8 units around the camera.
    Camera* camera = MakeCamera({3.f, 1.f, -10.f});
    // Half the height is 5.4 and half the width is 5.4 x 16 / 9 = 9.6. The right edge is then at 3
    // + 9.6 = 12.6 and the top at 1 + 5.4 = 6.4.
    camera->orthographicSize = 5.4f;
    struct Case {
        Vector3 viewport;
        Vector3 world;
    };
    const Case cases[] = {
        {{0.f, 0.f, 10.f}, {-6.6f, -4.4f, 0.f}},
        {{1.f, 1.f, 10.f}, {12.6f, 6.4f, 0.f}},
        {{1.f, 0.f, 10.f}, {12.6f, -4.4f, 0.f}},
        {{0.5f, 0.5f, 10.f}, {3.f, 1.f, 0.f}},
    };
    for (const Case& c : cases) {
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world, 1e-4f, "viewport");
        // Viewport coordinates run from 0 to 1, so scaling them by the screen size must name the
        // same world point.
        Vector3 screen{c.viewport.x * 1280.f, c.viewport.y * 720.f, c.viewport.z};
        ExpectNear(camera->ScreenToWorldPoint(screen), c.world, 1e-4f, "screen");
    }
    // SDL's top-left window pixel is the view's top-left corner.
    Vector2 topLeft = Screen::FromWindowPixel({0.f, 0.f});
    // Window pixels count down from the top, while screen points count up from the bottom. Window
    // pixel (0, 0) therefore lands on the upper world edge, y = 6.4.
    ExpectNear(camera->ScreenToWorldPoint({topLeft.x, topLeft.y, 10.f}), {-6.6f, 6.4f, 0.f}, 1e-4f,
               "window pixel");
    EXPECT_EQ(Screen::ToWindowPixel(topLeft), (Vector2{0.f, 0.f}));
}

TEST_F(CameraTest, PerspectiveViewWidensWithDepth) {
    Camera* camera = MakeCamera({0.f, 0.f, -10.f});
    camera->orthographic = false;
    camera->fieldOfView = 90.f;  // half height = depth
    // Half of 90 degrees has a tangent of 1. At depth 10 the view reaches 10 up and 10 x 16 / 9,
    // about 17.8, to the side; at depth 5 it reaches half of that.
    ExpectNear(camera->ViewportToWorldPoint({1.f, 1.f, 10.f}), {10.f * 16.f / 9.f, 10.f, 0.f}, 1e-3f,
               "depth 10");
    ExpectNear(camera->ViewportToWorldPoint({1.f, 1.f, 5.f}), {5.f * 16.f / 9.f, 5.f, -5.f}, 1e-3f,
               "depth 5");
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessFixed) {
    Camera* camera = MakeCamera({});
    Screen::SetSize(600, 1000);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.6f);
    camera->SetAspect(2.f);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.f);
    EXPECT_NEAR(camera->ViewportToWorldPoint({1.f, 0.5f, 10.f}).x, 10.f, 1e-4f);  // 5 x aspect 2
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), 0.6f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* plain = MakeCamera({});
    // Created before the other tagged camera, so the search has to pass over it for being
    // disabled.
    Camera* taggedOff = MakeCamera({});
    Camera* tagged = MakeCamera({});
    taggedOff->gameObject()->tag = "MainCamera";
    taggedOff->SetEnabled(false);
    tagged->gameObject()->tag = "MainCamera";
    // The untagged camera was created first, yet the tag takes precedence.
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), plain);
    // An inactive object takes its camera out of the choice, just as disabling the component does.
    plain->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace vs
