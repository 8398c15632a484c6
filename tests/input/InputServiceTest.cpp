/*
 * Feeds hand-made SDL events to the input service and checks what game code reads through Input in
 * each frame. Events wait in the service until the world steps, so those fed between two steps
 * belong to one frame. Mouse and first finger both drive one pointer, and most of the cases guard
 * the rules for that: who may press it, move it and release it. Pointer positions are expected in
 * screen pixels counted from the bottom, after scaling and turning over SDL's y.
 */
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "tests/support/TestWorld.h"

namespace vs {
namespace {

// The headless screen is 1280 x 720; SDL's y runs down from the top, ours up from the bottom.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    // The braces zero the whole event, so fields not set here have a fixed value. The argument
    // which tells a real mouse from the copy SDL makes of a finger, which carries
    // SDL_TOUCH_MOUSEID.
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, not pixels: (0.25, 0.5) on a 1280 x 720
// screen is (320, 360).
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A repeat other than 0 marks the events that a held key goes on sending.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

class InputServiceTest : public ::testing::Test {
protected:
    InputService& input() { return *tw_->GetService<InputService>(); }
    // Feeding alone changes nothing that Input reports; the step applies the batch. An empty list
    // is a frame in which nothing happens.
    void Frame(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& e : events) input().FeedSdlEvent(e);
        tw_.Step();
    }
    test::TestWorld tw_;
};

TEST_F(InputServiceTest, MouseEventsGiveDownHeldUpOnTheirFrames) {
    struct Expect {
        std::vector<SDL_Event> events;
        bool down, held, up;
        Vector2 position;
    };
    // The rows run in one world, so each starts from the state the row before left. The first
    // position is 720 - 20 = 700. Held is true in the frame of the press and false in the frame of
    // the release.
    const std::vector<Expect> frames = {
        {{MouseButton(SDL_MOUSEBUTTONDOWN, 100, 20)}, true, true, false, {100, 700}},
        {{MouseMotion(300, 120)}, false, true, false, {300, 600}},
        {{}, false, true, false, {300, 600}},
        {{MouseButton(SDL_MOUSEBUTTONUP, 310, 120)}, false, false, true, {310, 600}},
        {{}, false, false, false, {310, 600}},
        // A click shorter than a frame is down in one frame and up in the next.
        {{MouseButton(SDL_MOUSEBUTTONDOWN, 310, 120), MouseButton(SDL_MOUSEBUTTONUP, 310, 120)},
         true, true, false, {310, 600}},
        {{}, false, false, true, {310, 600}},
        // Mouse events that SDL makes up from a finger are not a mouse.
        {{MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID), MouseMotion(9, 9, SDL_TOUCH_MOUSEID)},
         false,
         false,
         false,
         {310, 600}},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        Frame(frames[i].events);
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(Input::GetMouseButtonDown(0), frames[i].down);
        EXPECT_EQ(Input::GetMouseButton(0), frames[i].held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), frames[i].up);
        // The mouse position has three components; the conversion drops the third before
        // comparing.
        EXPECT_EQ(Vector2(Input::mousePosition()), frames[i].position);
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

TEST_F(InputServiceTest, FingerEventsGiveTouchPhasesAndDriveThePrimaryPointer) {
    Frame({Finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f)});
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    // Input hands out small ids of its own from 0, so SDL's 501 does not reach the game.
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, (Vector2{320, 360}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Vector2(Input::mousePosition()), (Vector2{320, 360}));

    Frame({Finger(SDL_FINGERMOTION, 501, 0.5f, 0.25f)});
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // From (320, 360) to (640, 540): y 0.25 from the top is 720 - 180 = 540, so a finger moving up
    // the screen gives a positive delta.
    EXPECT_EQ(t.deltaPosition, (Vector2{320, 180}));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Vector2(Input::mousePosition()), (Vector2{640, 540}));

    // A second finger is a touch but neither presses the pointer again nor moves it.
    Frame({Finger(SDL_FINGERDOWN, 777, 0.75f, 0.5f)});
    ASSERT_EQ(Input::touchCount(), 2);
    // A finger without an event in this frame stays in the list as stationary, with its delta
    // cleared from the frame before.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Vector2(Input::mousePosition()), (Vector2{640, 540}));

    // The primary finger lifts: the pointer goes up although a finger is still down.
    Frame({Finger(SDL_FINGERUP, 501, 0.5f, 0.25f)});
    // A lifted finger is still listed in the frame of its release, so the game can see the end; it
    // is gone in the next.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // A finger that goes down while another is down does not become primary.
    Frame({Finger(SDL_FINGERDOWN, 900, 0.1f, 0.1f)});
    ASSERT_EQ(Input::touchCount(), 2);
    // Index and id part here: the older finger has moved to index 0 but keeps id 1. Code that
    // follows a finger over frames must go by fingerId.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the lifted finger's id is free again
    EXPECT_FALSE(Input::GetMouseButton(0));

    Frame({Finger(SDL_FINGERUP, 777, 0.75f, 0.5f), Finger(SDL_FINGERUP, 900, 0.1f, 0.1f)});
    Frame({});
    EXPECT_EQ(Input::touchCount(), 0);
    // Asking for a touch that does not exist gives one with id -1, which no real finger has.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
}

// The game asks "pointer down, or first touch began" (projectiles) and "first touch began if any touch,
// else pointer down" (abilities); either must see one physical tap once, however SDL reports it.
TEST_F(InputServiceTest, OneTapCountsOnceForEveryWayOfAskingForIt) {
    const SDL_Event fingerDown = Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f);
    const SDL_Event fingerUp = Finger(SDL_FINGERUP, 42, 0.5f, 0.5f);
    const SDL_Event fakeDown = MouseButton(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID);
    const SDL_Event fakeUp = MouseButton(SDL_MOUSEBUTTONUP, 640, 360, SDL_TOUCH_MOUSEID);
    const SDL_Event mouseDown = MouseButton(SDL_MOUSEBUTTONDOWN, 640, 360);
    const SDL_Event mouseUp = MouseButton(SDL_MOUSEBUTTONUP, 640, 360);
    struct Case {
        const char* name;
        std::vector<std::vector<SDL_Event>> frames;
    };
    const std::vector<Case> cases = {
        {"finger with SDL's mouse copy in the same frames", {{fingerDown, fakeDown}, {}, {fingerUp, fakeUp}}},
        {"finger with SDL's mouse copy a frame late", {{fingerDown}, {fakeDown}, {fingerUp}, {fakeUp}}},
        {"finger with SDL's mouse copy after it lifted", {{fingerDown}, {fingerUp}, {fakeDown}, {fakeUp}}},
        {"finger down and up within one frame", {{fingerDown, fingerUp}}},
        {"mouse click within one frame", {{mouseDown, mouseUp}}},
        {"mouse held over frames", {{mouseDown}, {}, {mouseUp}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so a tap left over from one case cannot be counted in the
        // next.
        test::TestWorld tw;
        auto& in = *tw->GetService<InputService>();
        int projectileTaps = 0, abilityTaps = 0, anyTaps = 0, releases = 0;
        // The extra frames let late effects come out. A press and release fed in one frame need a
        // second frame for the release, and a tap counted twice would show up here too.
        for (size_t f = 0; f < c.frames.size() + 3; ++f) {
            if (f < c.frames.size()) {
                for (const SDL_Event& e : c.frames[f]) in.FeedSdlEvent(e);
            }
            tw.Step();
            bool touchBegan = Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
            // The two ways of asking are joined before counting, so a tap seen both ways in one
            // frame adds 1. It would add 2 if the pointer and the touch began in different frames.
            projectileTaps += (Input::GetMouseButtonDown(0) || touchBegan) ? 1 : 0;
            // While a touch exists the pointer is not asked. A pointer press that came after the
            // touch had gone would therefore count as a second tap.
            abilityTaps += (Input::touchCount() > 0 ? touchBegan : Input::GetMouseButtonDown(0)) ? 1 : 0;
            anyTaps += Input::anyTapBegan() ? 1 : 0;
            releases += Input::GetMouseButtonUp(0) ? 1 : 0;
        }
        EXPECT_EQ(projectileTaps, 1);
        EXPECT_EQ(abilityTaps, 1);
        EXPECT_EQ(anyTaps, 1);
        EXPECT_EQ(releases, 1);
        EXPECT_FALSE(Input::GetMouseButton(0));
    }
}

TEST_F(InputServiceTest, CancelAllEndsFingersAndButtonsWhoseReleaseWillNotCome) {
    Frame({Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)});
    input().FeedSdlEvent(Finger(SDL_FINGERDOWN, 6, 0.1f, 0.1f));  // not applied yet: dropped
    input().CancelAll();
    // Cancelling shows in the next frame: finger 5 is reported once as canceled and the pointer as
    // released. Finger 6 was still waiting, so it never appears and the count is 1.
    tw_.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame({Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)});  // a late release of a cancelled finger is ignored
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// Escape and the Android back key both count. No key release is fed in between, so the press has
// to end by itself with its frame.
TEST_F(InputServiceTest, ABackKeyIsSeenForOneFrameAndRepeatsAreNot) {
    Frame({Key(SDLK_ESCAPE)});
    EXPECT_TRUE(Input::GetBackPressed());
    Frame({Key(SDLK_ESCAPE, 1)});
    EXPECT_FALSE(Input::GetBackPressed());
    Frame({Key(SDLK_AC_BACK)});
    EXPECT_TRUE(Input::GetBackPressed());
    Frame({Key(SDLK_a)});
    EXPECT_FALSE(Input::GetBackPressed());
}

TEST_F(InputServiceTest, HighDpiMouseCoordinatesAreScaledToScreenPixels) {
    // The 1280 x 720 screen is twice the window, so (100, 60) becomes (200, 120) first and is then
    // measured from the bottom: 720 - 120 = 600.
    input().SetWindowSize(640, 360);  // half the drawable size
    Frame({MouseMotion(100, 60)});
    EXPECT_EQ(Vector2(Input::mousePosition()), (Vector2{200, 600}));
}

// A plain TEST, because the fixture would bring a world that has the input service. Every query
// must give its neutral answer without one, and a button number as high as 7 reads as not pressed.
TEST(InputWithoutWorld, ReadsAsNothingPressed) {
    World world;  // no services
    EXPECT_EQ(InputService::Current(), nullptr);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::anyTapBegan());
    EXPECT_FALSE(Input::GetMouseButtonDown(7));
}

}  // namespace
}  // namespace vs
