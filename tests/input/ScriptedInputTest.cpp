/*
 * Checks input that comes from a JSON timeline in place of real devices. ParseText turns the text
 * into a source or an error message, SetSource hands that source to the input service, and each
 * step of the world then plays the events of its frame. The tests cover the state seen frame by
 * frame, positions given in world units, the exact parse errors, and a bad file met while the
 * engine services are installed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace vs {
namespace {

// Uses EXPECT because GoogleTest's ASSERT can only be used in functions that return void. If
// parsing fails, the test is marked as failed with the parser's message and carries on with a null
// script.
std::unique_ptr<ScriptedInput> MustParse(const std::string& text) {
    std::string error;
    auto script = ScriptedInput::ParseText(text, "input.json", error);
    EXPECT_TRUE(script) << error;
    return script;
}

TEST(ScriptedInput, PressMoveReleaseGiveTheStateOfEachFrame) {
    test::TestWorld tw;
    auto& input = *tw->GetService<InputService>();
    // Positions in x and y are already pixels from the bottom, so they reach the pointer
    // unchanged, unlike SDL's. The touch events name no mouse button, yet they press and release
    // the pointer as well.
    input.SetSource(MustParse(R"([
        {"frame": 1, "kind": "press", "x": 10, "y": 20},
        {"frame": 3, "kind": "move", "x": 30, "y": 40},
        {"frame": 5, "kind": "release"},
        {"frame": 6, "kind": "touch-begin", "id": 3, "x": 1, "y": 2},
        {"frame": 7, "kind": "touch-move", "id": 3, "x": 4, "y": 6},
        {"frame": 8, "kind": "touch-end", "id": 3}
    ])"));
    struct Expect {
        bool down, held, up;
        Vector2 pointer;
        int touches;
        TouchPhase phase;
    };
    const auto none = TouchPhase::Canceled;  // what GetTouch(0) reads without a touch
    // Row n is what the game reads in frame n, counted from 0. The first event is for frame 1, so
    // the first row shows untouched input. Pressed and released each hold for one row, and the
    // last row shows the touch gone with the pointer left where it was.
    const std::vector<Expect> frames = {
        {false, false, false, {0, 0}, 0, none},
        {true, true, false, {10, 20}, 0, none},
        {false, true, false, {10, 20}, 0, none},  // held between press and release
        {false, true, false, {30, 40}, 0, none},
        {false, true, false, {30, 40}, 0, none},
        {false, false, true, {30, 40}, 0, none},  // a release without a position keeps the last one
        {true, true, false, {1, 2}, 1, TouchPhase::Began},
        {false, true, false, {4, 6}, 1, TouchPhase::Moved},
        {false, false, true, {4, 6}, 1, TouchPhase::Ended},
        {false, false, false, {4, 6}, 0, none},
    };
    for (size_t f = 0; f < frames.size(); ++f) {
        tw.Step();
        SCOPED_TRACE("frame " + std::to_string(f));
        const Expect& e = frames[f];
        EXPECT_EQ(Input::GetMouseButtonDown(0), e.down);
        EXPECT_EQ(Input::GetMouseButton(0), e.held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), e.up);
        EXPECT_EQ(Vector2(Input::mousePosition()), e.pointer);
        EXPECT_EQ(Input::touchCount(), e.touches);
        EXPECT_EQ(Input::GetTouch(0).phase, e.phase);
    }
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
}

TEST(ScriptedInput, WorldUnitsAreMappedThroughTheMainCameraOfTheFrame) {
    test::TestWorld tw;
    GameObject* cam = tw->CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    // The orthographic size is half the visible height: 5 means 10 units over 720 pixels, or 72
    // pixels a unit.
    cam->AddComponent<Camera>()->orthographicSize = 5.f;
    auto& input = *tw->GetService<InputService>();
    input.SetSource(MustParse(R"({"events": [
        {"frame": 0, "kind": "press", "wx": 0, "wy": 0},
        {"frame": 1, "kind": "move", "wx": 5, "wy": 2.5}
    ]})"));
    tw.Step();
    Vector2 centre{640, 360};
    EXPECT_NEAR(Input::mousePosition().x, centre.x, 1e-3f);
    EXPECT_NEAR(Input::mousePosition().y, centre.y, 1e-3f);
    // With the camera at x = 5 the event's wx = 5 is the middle of the screen. Had the mapping
    // been done while parsing or with the old position, x would be 640 + 5 * 72 = 1000.
    cam->transform()->SetPosition({5, 0, -10});  // the next event uses the camera where it is then
    tw.Step();
    EXPECT_NEAR(Input::mousePosition().x, 640.f, 1e-3f);
    EXPECT_NEAR(Input::mousePosition().y, 360.f + 2.5f * 72.f, 1e-3f);  // 720 px show 10 units
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST(ScriptedInput, WorldUnitsWithoutACameraAreDroppedWithAnError) {
    test::TestWorld tw;
    tw->GetService<InputService>()->SetSource(
        MustParse(R"([{"frame": 0, "kind": "press", "wx": 1, "wy": 1}])"));
    // The event cannot be placed without a camera, so the press is lost as a whole; it does not
    // fall back to some default position.
    tw.Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(
        tw.log().Contains("input.json: event 0: no main camera to map world units; the event is dropped"));
}

TEST(ScriptedInput, StrictParsingNamesTheEvent) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text breaks one rule and is compared with the whole message. Events are counted from 0,
    // so the second case, whose first event is good, names event 1. Allowed fields depend on the
    // kind: an "id" is needed for touch-begin but unknown for move.
    const std::vector<Case> cases = {
        {R"([{"frame": 0, "kind": "tap", "x": 1, "y": 1}])",
         "input.json: event 0: unknown kind \"tap\" (press, move, release, touch-begin, touch-move, "
         "touch-end, "
         "touch-cancel, back, wheel)"},
        {R"([{"frame": 0, "kind": "back"}, {"frame": 1, "kind": "press", "x": 1, "y": 1, "z": 0}])",
         "input.json: event 1: unknown field \"z\" for kind \"press\""},
        {R"([{"frame": 0, "kind": "move", "x": 1, "y": 1, "id": 2}])",
         "input.json: event 0: unknown field \"id\" for kind \"move\""},
        {R"([{"kind": "press", "x": 1, "y": 1}])",
         "input.json: event 0: needs a \"frame\" that is a whole number >= 0"},
        {R"([{"frame": -1, "kind": "back"}])",
         "input.json: event 0: needs a \"frame\" that is a whole number >= 0"},
        {R"([{"frame": 0, "kind": "press"}])",
         "input.json: event 0: kind \"press\" needs a position (\"x\", \"y\" or \"wx\", \"wy\")"},
        {R"([{"frame": 0, "kind": "press", "x": 1, "wy": 1}])",
         "input.json: event 0: give either \"x\"/\"y\" or \"wx\"/\"wy\", not both"},
        {R"([{"frame": 0, "kind": "press", "x": 1}])", "input.json: event 0: needs \"y\" with \"x\""},
        {R"([{"frame": 0, "kind": "press", "x": "1", "y": 1}])",
         "input.json: event 0: \"x\" must be a number, got \"1\""},
        {R"([{"frame": 0, "kind": "touch-begin", "x": 1, "y": 1}])",
         "input.json: event 0: kind \"touch-begin\" needs a finger \"id\" that is a whole number >= 0"},
        {R"([{"frame": 0, "kind": "release", "button": 3}])",
         "input.json: event 0: \"button\" must be 0, 1 or 2"},
        {R"({"events": [], "seed": 1})",
         "input.json: unknown field \"seed\" (an input timeline holds only \"events\")"},
        {R"("press")", "input.json: an input timeline is a list of events, got \"press\""},
    };
    for (const Case& c : cases) {
        std::string error;
        // One bad event rejects the whole timeline: the result is null, not a script with the good
        // events kept.
        EXPECT_EQ(ScriptedInput::ParseText(c.text, "input.json", error), nullptr) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ScriptedInput, ATimelineFileThatDoesNotParseIsLoggedByTheInstall) {
    LogCapture cap;
    std::string path = std::string(VS_TEST_BINARY_DIR) + "/ui_bad_input.json";
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(R"([{"frame": 0, "kind": "jump"}])", f);
        std::fclose(f);
    }
    // A bare world, so that the install adds the services itself and meets the input file named in
    // the options.
    World world;
    AppOptions options;
    options.headless = true;
    options.inputFile = path;
    InstallEngineServices(world, options);
    // The bad file does not stop the install: the input service exists, just without a source. The
    // message starts with the full path given in the options.
    EXPECT_EQ(world.GetService<InputService>()->source(), nullptr);
    EXPECT_TRUE(cap.Contains(path + ": event 0: unknown kind \"jump\" (press, move, release, touch-begin, "
                                    "touch-move, touch-end, touch-cancel, back, wheel)"));
    std::remove(path.c_str());
}

}  // namespace
}  // namespace vs
