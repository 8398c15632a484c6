#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/UiTestSupport.h"

namespace vs {
namespace {

// Reference 1920 x 1080, matched half by width, half by height.
constexpr const char* kScene = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Centre", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}]},
        {"name": "TopLeft", "scale": 2, "components": [
            {"type": "RectTransform", "anchoredPosition": [20, -30], "pivot": [0, 1], "anchorMin": [0, 1],
             "anchorMax": [0, 1], "sizeDelta": [100, 50]}],
         "children": [{"name": "Corner", "components": [
            {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "sizeDelta": [10, 10]}]}]},
        {"name": "BottomBar", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
             "sizeDelta": [-40, 80], "anchoredPosition": [0, 10]}]}]}]})";

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
    EXPECT_NEAR(actual.width, expected.width, 1e-2f);
    EXPECT_NEAR(actual.height, expected.height, 1e-2f);
}

class RectTransformTest : public test::UiTest {};

TEST_F(RectTransformTest, ScreenRectanglesFollowAnchorsPivotAndScaleAtTwoScreenSizes) {
    ASSERT_TRUE(tw_.LoadText(kScene));
    struct ScreenCase {
        int width, height;
        float scale;  // canvas scale: 2 ^ lerp(log2(w / 1920), log2(h / 1080), 0.5)
    };
    const std::vector<ScreenCase> screens = {
        {1280, 720, 2.f / 3.f},
        {1080, 1920, 1.f},  // portrait: the width shrinks by as much as the height grows
    };
    // Expected canvas rectangles for a canvas of W x H units.
    struct Element {
        const char* name;
        std::function<Rect(float W, float H)> canvasRect;
    };
    const std::vector<Element> elements = {
        {"Centre",
         [](float W, float H) {
             return Rect{W / 2 - 100, H / 2 - 50, 200, 100};
         }},
        // Top-left corner at (20, H - 30), drawn twice as large by its Transform's scale.
        {"TopLeft",
         [](float, float H) {
             return Rect{20, H - 30 - 100, 200, 100};
         }},
        // Centred on TopLeft's bottom-right corner, scaled with its parent.
        {"Corner",
         [](float, float H) {
             return Rect{20 + 200 - 10, H - 30 - 100 - 10, 20, 20};
         }},
        {"BottomBar",
         [](float W, float) {
             return Rect{20, 10, W - 40, 80};
         }},
    };
    for (const ScreenCase& s : screens) {
        test::ScreenSizeScope size(s.width, s.height);
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        EXPECT_NEAR(Get<Canvas>("Canvas")->EffectiveScaleFactor(), s.scale, 1e-5f);
        float W = static_cast<float>(s.width) / s.scale;
        float H = static_cast<float>(s.height) / s.scale;
        for (const Element& e : elements) {
            auto* rt = Get<RectTransform>(e.name);
            Rect c = e.canvasRect(W, H);
            ExpectRect(rt->CanvasRect(), c, std::string(e.name) + " in canvas units");
            ExpectRect(rt->ScreenRect(),
                       {c.x * s.scale, c.y * s.scale, c.width * s.scale, c.height * s.scale},
                       std::string(e.name) + " in pixels");
        }
        // The layout keeps anchored positions across screen sizes.
        EXPECT_EQ(Get<RectTransform>("TopLeft")->anchoredPosition(), (Vector2{20, -30}));
        EXPECT_EQ(Get<RectTransform>("BottomBar")->anchoredPosition(), (Vector2{0, 10}));
    }
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheRectangleAndItsAnchoredPosition) {
    ASSERT_TRUE(tw_.LoadText(kScene));
    auto* bar = Get<RectTransform>("BottomBar");
    Transform* t = bar->transform();
    // A world-position tween writes the Transform; under an overlay canvas world units are pixels.
    t->SetPosition({960, 100, 0});
    EXPECT_EQ(bar->anchoredPosition(), (Vector2{0, 100}));
    ExpectRect(bar->ScreenRect(), {20, 100, 1880, 80}, "moved");
    {
        test::ScreenSizeScope size(1280, 720);  // the canvas stays 1920 x 1080 units, at scale 2/3
        tw_.Step();
        EXPECT_EQ(bar->anchoredPosition(), (Vector2{0, 100}));
        ExpectRect(bar->ScreenRect(), {20 * 2 / 3.f, 100 * 2 / 3.f, 1880 * 2 / 3.f, 80 * 2 / 3.f}, "resized");
    }
    tw_.Step();

    bar->SetAnchoredPosition({50, 0});
    EXPECT_EQ(Vector2(t->position()), (Vector2{1010, 0}));
    // Changing the pivot keeps the anchored position, so the rectangle moves around the pivot.
    bar->SetPivot({0.5f, 1.f});
    EXPECT_EQ(bar->anchoredPosition(), (Vector2{50, 0}));
    ExpectRect(bar->ScreenRect(), {70, -80, 1880, 80}, "pivot at the top");

    // Re-parenting that keeps the world pose keeps a fixed-size rectangle where it was on screen.
    auto* centre = Get<RectTransform>("Centre");
    centre->transform()->SetParent(Object("TopLeft")->transform(), true);
    tw_.Step();
    ExpectRect(centre->ScreenRect(), {860, 490, 200, 100}, "re-parented");
}

// Layout runs only after a change; each kind of change must still reach the rectangles that depend on it.
TEST_F(RectTransformTest, LayoutFollowsEveryKindOfChangeIncludingWhileASubtreeWasOff) {
    ASSERT_TRUE(tw_.LoadText(kScene));
    auto* bar = Get<RectTransform>("BottomBar");
    Transform* barT = bar->transform();
    GameObject* topLeft = Object("TopLeft");
    auto* corner = Get<RectTransform>("Corner");
    tw_.Step();
    EXPECT_EQ(Vector2(barT->position()), (Vector2{960, 10}));

    // Off while the screen changes: laid out when switched on again, before anyone reads it.
    topLeft->SetActive(false);
    test::ScreenSizeScope size(1080, 1920);  // canvas scale 1: 1080 x 1920 units
    tw_.Step();
    EXPECT_EQ(Vector2(barT->position()), (Vector2{540, 10}));
    topLeft->SetActive(true);
    tw_.Step();
    EXPECT_EQ(Vector2(topLeft->transform()->position()), (Vector2{20, 1890}));
    ExpectRect(corner->ScreenRect(), {210, 1780, 20, 20}, "corner after the panel came back");

    // A canvas field is no notified change, yet it moves the canvas's scale and so every rectangle.
    Get<Canvas>("Canvas")->referenceResolution = {540, 960};  // scale 2: 540 x 960 units
    tw_.Step();
    EXPECT_EQ(Vector2(barT->position()), (Vector2{540, 20}));
    EXPECT_EQ(bar->anchoredPosition(), (Vector2{0, 10}));

    // A parent's new size moves the children anchored to its corners.
    Get<RectTransform>("TopLeft")->SetSizeDelta({200, 50});
    ExpectRect(corner->CanvasRect(), {20 + 400 - 10, 960 - 30 - 100 - 10, 20, 20}, "corner of the wider panel");
}

}  // namespace
}  // namespace vs
