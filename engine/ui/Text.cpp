/*
 * Works out how large a label's text is and where that block sits in its rectangle. TextRect
 * builds on preferredSize, which passes the string and wrapWidth to the current event system's
 * measurer, or to a per-thread estimating one when there is no event system.
 */
#include "engine/ui/Text.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"

namespace vs {

namespace {

TextMeasurer& MeasurerOf() {
    static thread_local HeadlessTextMeasurer headless;
    EventSystem* events = EventSystem::Current();
    return events ? events->textMeasurer() : headless;
}

}  // namespace

float Text::wrapWidth() const {
    if (horizontalOverflow != HorizontalWrapMode::Wrap) return 0.f;
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect().width : 0.f;
}

Vector2 Text::preferredSize() const { return MeasurerOf().Measure(text, fontSize, bold(), wrapWidth()); }

Rect Text::TextRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    Vector2 size = preferredSize();
    int column = static_cast<int>(alignment) % 3;  // left, centre, right
    int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    float x = r.x + (r.width - size.x) * 0.5f * static_cast<float>(column);
    // y grows upward, so the upper row gets all the spare height: with height 100 and text 20
    // high, rows 0, 1 and 2 start at 80, 40 and 0. Text larger than the rectangle makes the spare
    // negative and sticks out.
    float y = r.y + (r.height - size.y) * (1.f - 0.5f * static_cast<float>(row));
    return {x, y, size.x, size.y};
}

}  // namespace vs
