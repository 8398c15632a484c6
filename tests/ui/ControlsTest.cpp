/*
 * Exercises buttons, sliders and toggles inside a headless world built from small JSON scenes.
 * Each test loads a scene, finds its controls by object name, then changes them through setters,
 * event calls or injected pointer input. Results are read from two sides: C++ listeners that
 * record into local vectors, and a UiProbe that the scene's own listener entries call. Pointer
 * input is followed by a step of the world before the outcome is checked; Click does its own
 * stepping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/ui/UiTestSupport.h"

namespace vs {
namespace {

using test::UiProbe;

// gtest constructs a new fixture for each TEST_F, so every test starts with its own TestWorld and
// loads its own scene.
class ControlsTest : public test::UiTest {};

// Separates listeners added in code, which can be removed by id or all at once, from those listed
// in the scene, which must survive both.
TEST_F(ControlsTest, RemoveAllListenersKeepsTheSceneFilesListeners) {
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [
        {"id": "probe", "name": "Probe", "components": [{"type": "UiProbe"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Play", "components": [
                {"type": "RectTransform"}, {"type": "Image"},
                {"type": "Button", "onClick": [{"target": "#probe", "call": "UiProbe.Hit"}]}]}]}]})"));
    auto* button = Get<Button>("Play");
    auto* probe = Get<UiProbe>("Probe");
    std::vector<std::string> calls;
    ListenerId first = button->onClick.AddListener([&] { calls.push_back("first"); });
    // Each run of this listener adds one more "late", so the number of runtime listeners grows
    // with every Invoke while it is registered.
    button->onClick.AddListener([&] {
        calls.push_back("second");
        // Added while the event runs: runs from the next click on.
        button->onClick.AddListener([&] { calls.push_back("late"); });
    });
    EXPECT_NE(first, 0u);

    button->onClick.Invoke();
    EXPECT_EQ(probe->hits, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    button->onClick.RemoveListener(first);
    calls.clear();
    button->onClick.Invoke();
    // The second Invoke adds another "late", yet only the one from the first Invoke has run by
    // now, hence a single entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "late"}));

    button->onClick.RemoveAllListeners();
    calls.clear();
    button->onClick.Invoke();
    EXPECT_TRUE(calls.empty());
    // One hit for each of the three Invoke calls, including the one after RemoveAllListeners.
    EXPECT_EQ(probe->hits, 3);
    EXPECT_EQ(button->onClick.GetPersistentEventCount(), 1);
    EXPECT_EQ(button->onClick.listenerCount(), 0);
}

// The 400 x 40 slider sits at the canvas centre, and both areas stretch over all of it, so the
// track is the slider's full width. Fill and Handle give no anchors here, because the slider sets
// them from its value. The listener entry names no argument, which lets a test check that the
// value is passed on.
constexpr const char* kSliderScene = R"({"objects": [
    {"id": "probe", "name": "Probe", "components": [{"type": "UiProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": "slider", "name": "Slider", "components": [
            {"type": "RectTransform", "sizeDelta": [400, 40]},
            {"type": "Slider", "value": 2, "minValue": 0, "maxValue": 10, "fillRect": "#fill",
             "handleRect": "#handle", "onValueChanged": [{"target": "#probe", "call": "UiProbe.Take"}]}],
         "children": [
            {"name": "Background", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image"}]},
            {"name": "Fill Area", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
             "children": [{"id": "fill", "name": "Fill", "components": [
                {"type": "RectTransform", "sizeDelta": [0, 0]}, {"type": "Image"}]}]},
            {"name": "Handle Area", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
             "children": [{"id": "handle", "name": "Handle", "components": [
                {"type": "RectTransform", "sizeDelta": [20, 0]}, {"type": "Image"}]}]}]}]}]})";

TEST_F(ControlsTest, ASliderNotifiesWhenItsValueChangesAndOnlyThen) {
    ASSERT_TRUE(tw_.LoadText(kSliderScene));
    auto* slider = Get<Slider>("Slider");
    auto* probe = Get<UiProbe>("Probe");
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    EXPECT_FLOAT_EQ(slider->value(), 2.f);
    // The anchor is the value's share of the range: (2 - 0) / (10 - 0) = 0.2.
    EXPECT_FLOAT_EQ(Get<RectTransform>("Fill")->anchorMax().x, 0.2f);

    struct Step {
        const char* what;
        std::function<void()> act;
        float value;
        std::vector<float> notified;  // what this step adds
    };
    // The steps share one slider and each starts from the state the previous one left, so their
    // order matters. For example, 3.2 stays silent only because 3.4 was already rounded to 3, and
    // raising the minimum to 4 notifies only because the value was 3, below it.
    const std::vector<Step> steps = {
        {"same value", [&] { slider->SetValue(2.f); }, 2.f, {}},
        {"clamped to the maximum", [&] { slider->SetValue(15.f); }, 10.f, {10.f}},
        {"above the maximum again", [&] { slider->SetValue(11.f); }, 10.f, {}},
        {"without notify", [&] { slider->SetValueWithoutNotify(5.f); }, 5.f, {}},
        {"whole numbers at a whole value", [&] { slider->SetWholeNumbers(true); }, 5.f, {}},
        {"rounded", [&] { slider->SetValue(3.4f); }, 3.f, {3.f}},
        {"rounds to the same", [&] { slider->SetValue(3.2f); }, 3.f, {}},
        {"a new minimum moves it", [&] { slider->SetMinValue(4.f); }, 4.f, {4.f}},
    };
    // Grows along with the steps, so comparing the whole history exposes a missing or surplus
    // notification at the very step that caused it.
    std::vector<float> expected;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        expected.insert(expected.end(), s.notified.begin(), s.notified.end());
        EXPECT_FLOAT_EQ(slider->value(), s.value);
        EXPECT_EQ(seen, expected);
    }
    // The scene file's listener, written without an argument, gets the value.
    EXPECT_EQ(probe->floats, expected);
    // Fill and handle follow the value, also without notify: 4 of 4..10 is the start.
    EXPECT_FLOAT_EQ(Get<RectTransform>("Fill")->anchorMax().x, 0.f);
    EXPECT_FLOAT_EQ(Get<RectTransform>("Handle")->anchorMin().x, 0.f);
}

// Pointer x maps linearly onto the range, here 40 pixels per unit of value.
TEST_F(ControlsTest, DraggingTheSliderSetsTheValueUnderThePointer) {
    ASSERT_TRUE(tw_.LoadText(kSliderScene));
    auto* slider = Get<Slider>("Slider");
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // The track spans x 760..1160 at y 540.
    input().InjectPointerDown({860, 540});
    tw_.Step();
    // (860 - 760) / 400 = 0.25 of the track, and 0.25 of 0..10 is 2.5.
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    EXPECT_NEAR(Object("Handle")->transform()->position().x, 860.f, 1e-3f);
    // The y changes too, but only x counts: (1060 - 760) / 400 = 0.75, so 7.5.
    input().InjectPointerMove({1060, 560});
    tw_.Step();
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    EXPECT_FLOAT_EQ(Get<RectTransform>("Fill")->anchorMax().x, 0.75f);
    input().InjectPointerMove({2000, 560});  // beyond the end
    // Move and release arrive in the same step; the last move must still count, clamped to the end
    // of the track.
    input().InjectPointerUp({2000, 560});
    tw_.Step();
    EXPECT_FLOAT_EQ(slider->value(), 10.f);
    // One notification per step that changed the value, with none added by the release.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 7.5f, 10.f}));

    slider->interactable = false;
    // On an interactable slider, x 800 would set (800 - 760) / 400 * 10 = 1, so a value still at
    // 10 shows that the press was ignored.
    Click({800, 540});
    EXPECT_FLOAT_EQ(slider->value(), 10.f);
}

// The probe's list holds every notification since loading, so each check also covers the silent
// calls before it.
TEST_F(ControlsTest, AToggleNotifiesOnChangesButNotOnSetWithoutNotify) {
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [
        {"id": "probe", "name": "Probe", "components": [{"type": "UiProbe"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Music", "components": [
                {"type": "RectTransform"}, {"type": "Image"},
                {"type": "Toggle", "isOn": false, "graphic": "#check",
                 "onValueChanged": [{"target": "#probe", "call": "UiProbe.Flag"}]}],
             "children": [{"id": "check", "name": "Check", "components": [
                {"type": "RectTransform"}, {"type": "Image"}]}]}]}]})"));
    auto* toggle = Get<Toggle>("Music");
    auto* check = Get<Image>("Check");
    auto* probe = Get<UiProbe>("Probe");
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(check->shownAlpha(), 0.f);

    // Skips the listeners but still has to show the check graphic.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(check->shownAlpha(), 1.f);
    // Already on after the silent set, so this is no change and the list stays empty.
    toggle->SetIsOn(true);
    EXPECT_TRUE(probe->bools.empty());

    toggle->SetIsOn(false);
    EXPECT_EQ(probe->bools, (std::vector<bool>{false}));
    EXPECT_EQ(check->drawColor().a, 0.f);

    // Music has a default rectangle at the canvas centre, which is pixel (960, 540). The click
    // flips the toggle and notifies, unlike the silent set above.
    Click({960, 540});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(probe->bools, (std::vector<bool>{false, true}));

    toggle->interactable = false;
    Click({960, 540});
    EXPECT_TRUE(toggle->isOn());
    // Still the two earlier entries: the locked toggle neither flipped nor notified.
    EXPECT_EQ(probe->bools.size(), 2u);
}

}  // namespace
}  // namespace vs
