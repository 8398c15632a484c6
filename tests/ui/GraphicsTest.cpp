/*
 * Checks the numbers behind drawing: how large a text measures, where aligned text and partly
 * filled images land in their rectangle, and in what order and with what alpha the draw list
 * presents them. The measurer is tested alone, without a world. The other tests load a JSON scene
 * through the UiTest fixture and read the computed rectangles, colours and corners directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiDrawList.h"
#include "tests/ui/UiTestSupport.h"

namespace vs {
namespace {

// Width comes from the longest line and height from the line count: "ab\nabcd" is 4 * 11 = 44 wide
// and 2 * 24 = 48 high. A wrap of 0 means no wrapping, and empty text has no height at all.
TEST(HeadlessTextMeasurer, CountsCodePointsAndLines) {
    struct Case {
        const char* text;
        float wrap;
        Vector2 size;  // at font size 20: 11 per code point, 24 per line
    };
    const std::vector<Case> cases = {
        {"", 0, {0, 0}},
        {"Coins", 0, {55, 24}},
        {"Değer: 1.5", 0, {110, 24}},  // ğ is two bytes, one code point
        {"金币", 0, {22, 24}},
        {"ab\nabcd", 0, {44, 48}},
        {"one two three", 90, {77, 48}},  // 8 code points fit: "one two" | "three"
        {"unbreakable", 30, {121, 24}},   // a long word keeps its own line
    };
    HeadlessTextMeasurer m;
    for (const Case& c : cases) {
        EXPECT_EQ(m.Measure(c.text, 20, false, c.wrap), c.size) << c.text;
    }
}

class GraphicsTest : public test::UiTest {};

TEST_F(GraphicsTest, TextIsPlacedByItsAlignmentAndImagesFillFromTheirOrigin) {
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Label", "components": [
                {"type": "RectTransform", "sizeDelta": [200, 100]},
                {"type": "Text", "text": "Coins", "fontSize": 20, "alignment": "LowerRight"}]},
            {"name": "Bar", "components": [
                {"type": "RectTransform", "sizeDelta": [200, 20]},
                {"type": "Image", "imageType": "Filled", "fillAmount": 0.25}]}]}]})"));
    auto* label = Get<Text>("Label");
    // The rect spans -100..100 x -50..50 around the pivot; "Coins" measures 55 x 24.
    const std::vector<std::pair<TextAnchor, Rect>> alignments = {
        {TextAnchor::UpperLeft, {-100, 26, 55, 24}},
        {TextAnchor::MiddleCenter, {-27.5f, -12, 55, 24}},
        {TextAnchor::LowerRight, {45, -50, 55, 24}},
    };
    // Row 2 is LowerRight, the alignment named in the scene, so this checks the loaded value
    // before the loop overwrites it. Keep that row in place.
    EXPECT_EQ(label->TextRect(), alignments[2].second);
    for (const auto& [anchor, rect] : alignments) {
        label->alignment = anchor;
        // With y pointing up, UpperLeft starts at 50 - 24 = 26, and LowerRight at x 100 - 55 = 45.
        EXPECT_EQ(label->TextRect(), rect) << static_cast<int>(anchor);
    }

    auto* bar = Get<Image>("Bar");
    struct Fill {
        FillMethod method;
        int origin;
        Rect drawn, uv;
    };
    // The fill amount stays 0.25, so 50 of 200 units across or 5 of 20 upwards. Origin 1 starts
    // from the right or top edge: x = 100 - 50 = 50, y = 10 - 5 = 5. The uv rectangle is cut by
    // the same share, so the picture is cropped, not squeezed.
    const std::vector<Fill> fills = {
        {FillMethod::Horizontal, 0, {-100, -10, 50, 20}, {0, 0, 0.25f, 1}},
        {FillMethod::Horizontal, 1, {50, -10, 50, 20}, {0.75f, 0, 0.25f, 1}},
        {FillMethod::Vertical, 1, {-100, 5, 200, 5}, {0, 0.75f, 1, 0.25f}},
    };
    for (const Fill& f : fills) {
        bar->fillMethod = f.method;
        bar->fillOrigin = f.origin;
        Rect uv;
        EXPECT_EQ(bar->DrawRect(&uv), f.drawn);
        EXPECT_EQ(uv, f.uv);
    }
}

TEST_F(GraphicsTest, TheDrawListFollowsCanvasOrderAndFadesWithGroups) {
    ASSERT_TRUE(tw_.LoadText(R"({"objects": [
        {"name": "Top", "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
            {"name": "Popup", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Panel", "components": [
                {"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0.5},
                {"type": "Image", "color": [1, 0, 0, 0.8]}],
             "children": [{"name": "Caption", "components": [{"type": "RectTransform"},
                {"type": "Text", "text": "Hi"}]}]},
            {"name": "Hidden", "components": [
                {"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0}, {"type": "Image"}]}]}]})"));
    auto items = UiDrawList::Build(tw_.world());
    std::vector<std::string> order;
    for (const UiDrawItem& item : items) {
        // An item carries either an image or a text; the cast gives both branches the common type
        // Graphic.
        const Graphic* g = item.image ? static_cast<const Graphic*>(item.image) : item.text;
        order.push_back(g->gameObject()->name);
    }
    // Popup comes first in the scene but last here, since its canvas sorts higher. Hidden yields
    // no item because its group's alpha is 0.
    EXPECT_EQ(order, (std::vector<std::string>{"Panel", "Caption", "Popup"}));
    // The group's alpha multiplies the graphic's own, 0.8 * 0.5 = 0.4, and also reaches the child
    // Caption, giving 0.5.
    EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
    EXPECT_EQ(items[2].corners[0], (Vector3{910, 490, 0}));  // a default 100 x 100 rect at the centre
}

}  // namespace
}  // namespace vs
