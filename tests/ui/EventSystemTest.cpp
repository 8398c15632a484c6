#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "tests/ui/UiTestSupport.h"

namespace vs {
namespace {

// At 1920 x 1080 the canvas scale is 1 and canvas units are pixels, centred on (960, 540).
// Centre: "Front" (200 x 200) is drawn after "Back" (400 x 400) on the same canvas.
// Right, at x 1560: "Over" on a canvas of higher sortingOrder that comes first in the file, "Under" below it.
// Left, at x 360: "Locked" inside a panel group, drawn over "Beneath".
constexpr const char* kScene = R"({"objects": [
    {"name": "HighCanvas", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
        {"name": "Over", "components": [
            {"type": "RectTransform", "anchoredPosition": [600, 0], "sizeDelta": [200, 200]},
            {"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Back", "components": [
            {"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Image"}, {"type": "Button"}]},
        {"name": "Front", "components": [
            {"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"}, {"type": "Button"}]},
        {"name": "Under", "components": [
            {"type": "RectTransform", "anchoredPosition": [600, 0], "sizeDelta": [200, 200]},
            {"type": "Image"}, {"type": "Button"}]},
        {"name": "Beneath", "components": [
            {"type": "RectTransform", "anchoredPosition": [-600, 0], "sizeDelta": [200, 200]},
            {"type": "Image"}, {"type": "Button"}]},
        {"name": "Panel", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "CanvasGroup", "interactable": false}],
         "children": [{"name": "Locked", "components": [
            {"type": "RectTransform", "anchoredPosition": [-600, 0], "sizeDelta": [200, 200]},
            {"type": "Image"}, {"type": "Button"}]}]}]}]})";

class EventSystemTest : public test::UiTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(tw_.LoadText(kScene));
        for (const char* name : {"Over", "Back", "Front", "Under", "Beneath", "Locked"}) {
            Get<Button>(name)->onClick.AddListener([this, name] { clicks_.push_back(name); });
        }
    }
    std::vector<std::string> ClicksOf(Vector2 from, Vector2 to) {
        clicks_.clear();
        Click(from, to);
        return clicks_;
    }
    std::vector<std::string> ClicksAt(Vector2 at) { return ClicksOf(at, at); }

    std::vector<std::string> clicks_;
};

using Names = std::vector<std::string>;

TEST_F(EventSystemTest, AClickGoesToTheTopmostControlOnly) {
    EXPECT_EQ(ClicksAt({960, 540}), Names{"Front"});
    EXPECT_EQ(ClicksAt({1110, 540}), Names{"Back"});        // outside Front, inside Back
    EXPECT_EQ(ClicksAt({1560, 540}), Names{"Over"});        // the higher canvas wins over file order
    EXPECT_EQ(ClicksAt({100, 1000}), Names{});              // nothing there
    EXPECT_EQ(ClicksOf({960, 540}, {1110, 540}), Names{});  // pressed on one, released on another

    Get<Button>("Front")->interactable = false;  // still covers Back
    EXPECT_EQ(ClicksAt({960, 540}), Names{});
    Object("Front")->SetActive(false);
    EXPECT_EQ(ClicksAt({960, 540}), Names{"Back"});
}

TEST_F(EventSystemTest, AGroupLocksItsButtonsAndCanLetThePointerThrough) {
    auto* group = Get<CanvasGroup>("Panel");
    EXPECT_EQ(ClicksAt({360, 540}), Names{});  // Locked takes the pointer but may not act; Beneath is covered
    EXPECT_FALSE(Get<Button>("Locked")->IsInteractable());

    group->blocksRaycasts = false;
    EXPECT_EQ(ClicksAt({360, 540}), Names{"Beneath"});

    group->blocksRaycasts = true;
    group->interactable = true;
    EXPECT_EQ(ClicksAt({360, 540}), Names{"Locked"});
}

TEST_F(EventSystemTest, ControlsLeaveTheRawInputAsItIs) {
    auto* events = tw_->GetService<EventSystem>();
    input().InjectPointerDown({960, 540});
    tw_.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::anyTapBegan());
    EXPECT_TRUE(events->IsPointerOverUI());
    EXPECT_EQ(events->pressed(), Get<Button>("Front"));
    EXPECT_TRUE(Get<Button>("Front")->isPressed());
    EXPECT_FALSE(events->IsPointerOverUI({100, 1000}));

    input().InjectPointerUp({960, 540});
    tw_.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(clicks_, Names{"Front"});
    EXPECT_EQ(events->pressed(), nullptr);
}

}  // namespace
}  // namespace vs
