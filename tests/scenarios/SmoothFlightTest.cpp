#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "tests/scenarios/SlingFixture.h"

namespace vs::test {
namespace {

// Physics steps at 0.02 s under 1/60 s frames: every sixth frame has no step. What is drawn, and the camera
// that follows the flight, must still move on every frame, while the game keeps the simulated pose.
class SmoothFlightTest : public SlingFixture {};

TEST_F(SmoothFlightTest, TheDrawnFlightAndTheFollowingCameraAdvanceOnEveryFrame) {
    Open(2, true);
    BringBird();
    Pull({-6.3f, -2.6f});
    GameObject* bird = BirdAt(0);
    auto* body = bird->GetComponent<Rigidbody2D>();
    ASSERT_GT(body->velocity().x, 5.f);
    Transform* camera = Camera::main()->transform();
    float lastDrawnX = -1e9f;
    float lastCameraX = -1e9f;
    int framesWithoutStep = 0;
    int cameraFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const Vector3 simulatedBefore = bird->transform()->position();
        tw.Step();
        const Vector3 simulated = bird->transform()->position();
        if (simulated == simulatedBefore) ++framesWithoutStep;
        float drawnX = 0.f;
        {
            Physics2D::DrawnPoses drawn(tw.world());
            drawnX = bird->transform()->position().x;
        }
        EXPECT_EQ(bird->transform()->position(), simulated) << "drawing leaves the simulated pose as it was";
        EXPECT_EQ(Vector2(simulated), body->position());
        EXPECT_GT(drawnX, lastDrawnX) << "frame " << frame;
        lastDrawnX = drawnX;
        const float cameraX = camera->position().x;
        if (drawnX > 0.5f && drawnX < 12.5f) {  // inside the camera's limits
            ++cameraFrames;
            EXPECT_GT(cameraX, lastCameraX) << "frame " << frame;
            EXPECT_FLOAT_EQ(cameraX, Physics2D::InterpolatedPosition(*body).x);
        }
        lastCameraX = cameraX;
    }
    EXPECT_GE(framesWithoutStep, 8) << "the flight must cover frames that take no physics step";
    EXPECT_GE(cameraFrames, 10);
}

}  // namespace
}  // namespace vs::test
