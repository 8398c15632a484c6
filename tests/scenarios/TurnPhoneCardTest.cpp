/*
 * Turns the screen between landscape and portrait in a loaded Level 1 and checks that the card
 * shows, time stops and the sling ignores presses, then that all of it is undone on turning back
 * unless the player has paused. `SetUp` waits for a throwable vegetable first, so an idle sling
 * later means the press was refused and not that nothing was there to grab.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/match/ReplayDriver.h"
#include "game/match/TurnPhoneCard.h"
#include "game/menu/GameController.h"
#include "game/sling/SlingShot.h"
#include "tests/support/TestWorld.h"
#include "tests/ui/UiTestSupport.h"

namespace vs::test {
namespace {

class TurnPhoneCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tw.Load("Level 1"));
        ReplayDriver driver(tw.world());
        ASSERT_TRUE(driver.WaitForThrowable(600));
        sling = tw->FindObjectOfType<SlingShot>();
        card = tw->FindObjectOfType<TurnPhoneCard>();
        ASSERT_NE(sling, nullptr);
        ASSERT_NE(card, nullptr);
        ASSERT_FALSE(card->showing());
    }
    void Turn(int width, int height) {
        Screen::SetSize(width, height);
        tw.Step(2);
    }
    bool CardShown() { return card->card && card->card->activeInHierarchy(); }

    // Declared before `tw` so the screen is already landscape when the world is built, and the
    // scope outlives the world on teardown.
    ScreenSizeScope sideways{844, 390};
    TestWorld tw;
    SlingShot* sling = nullptr;
    TurnPhoneCard* card = nullptr;
};

TEST_F(TurnPhoneCardTest, UprightTheLevelWaitsUnderTheCardAndGoesOnWhenTurned) {
    Turn(390, 844);
    EXPECT_TRUE(card->showing());
    EXPECT_TRUE(CardShown());
    EXPECT_EQ(Time::timeScale(), 0.f);
    // A press where the vegetable waits grabs nothing while the card is up.
    Vector3 wait = sling->BirdWaitPosition->position();
    // Projected after the turn, so the press lands where the vegetable is in the portrait view.
    Vector3 at = Camera::main()->WorldToScreenPoint(wait);
    tw->GetService<InputService>()->InjectPointerDown({at.x, at.y});
    tw.Step(2);
    tw->GetService<InputService>()->InjectPointerUp({at.x, at.y});
    tw.Step(2);
    EXPECT_EQ(sling->slingshotState, SlingshotState::Idle);

    Turn(844, 390);
    EXPECT_FALSE(card->showing());
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(sling->enabled());
}

TEST_F(TurnPhoneCardTest, APauseChosenUnderTheCardStaysAPause) {
    Turn(390, 844);
    ASSERT_NE(GameController::Instance.get(), nullptr);
    GameController::Instance->PauseGame();
    Turn(844, 390);
    EXPECT_FALSE(card->showing());
    EXPECT_TRUE(GameController::Instance->isPaused());
    // Time was already stopped by the card when the pause came, so removing the card must not
    // restart it; only resuming does.
    EXPECT_EQ(Time::timeScale(), 0.f);
    GameController::Instance->ResumeGame();
    EXPECT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace vs::test
