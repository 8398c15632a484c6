#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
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

int Text::fittedFontSize() const {
    Refit();
    return fit_.size;
}

float Text::layoutWrapWidth() const {
    Refit();
    return fit_.wrapAt;
}

Vector2 Text::preferredSize() const {
    Refit();
    return fit_.block;
}

// Labels are drawn at their size in screen pixels, where small glyphs are hinted wider than their size
// scaled down: measured at that pixel size, a layout holds what the screen shows.
Vector2 Text::MeasureOnScreen(int size, float wrap, float pixels) const {
    if (pixels <= 0.f) return MeasurerOf().Measure(text, size, bold(), wrap);
    const int onScreen = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * pixels)));
    Vector2 block = MeasurerOf().Measure(text, onScreen, bold(), wrap * pixels);
    return block / pixels;
}

void Text::Refit() const {
    const RectTransform* rt = rectTransform();
    const float wrap = wrapWidth();
    const float pixels = std::fabs(transform()->lossyScale().y);
    const Rect r = rt ? rt->rect() : Rect{};
    const bool fitting = bestFit && rt && !text.empty() && fontSize > 1;
    const int minimum = !fitting ? fontSize
                                 : std::min(fontSize, minFontSize > 0 ? minFontSize
                                                                      : std::max(16, static_cast<int>(std::ceil(fontSize * 0.6f))));
    const void* measurer = &MeasurerOf();
    if (fit_.fontSize == fontSize && fit_.minimum == minimum && fit_.width == r.width && fit_.height == r.height &&
        fit_.bold == bold() && fit_.wrap == wrap && fit_.pixels == pixels && fit_.measurer == measurer &&
        fit_.text == text) {
        return;
    }
    if (!fitting) {
        fit_ = {text, fontSize, minimum, fontSize, r.width, r.height, bold(), wrap, wrap, pixels, measurer,
                MeasureOnScreen(fontSize, wrap, pixels)};
        return;
    }
    // Half a unit of slack: measured sizes are whole pixels of the font's own raster.
    auto fits = [&](int size) {
        Vector2 block = MeasureOnScreen(size, wrap, pixels);
        return block.x <= r.width + 0.5f && block.y <= r.height + 0.5f;
    };
    int size = fontSize;
    if (!fits(fontSize)) {
        // The largest size that fits, by halving the range: a smaller size never needs more room.
        int lo = minimum, hi = fontSize - 1;
        size = minimum;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (fits(mid)) size = mid, lo = mid + 1;
            else hi = mid - 1;
        }
    }
    float wrapAt = wrap;
    Vector2 block = MeasureOnScreen(size, wrap, pixels);
    // At its smallest, a label still too wide for its line wraps, even one that would not otherwise.
    if (wrap <= 0.f && block.x > r.width + 0.5f) {
        wrapAt = r.width;
        block = MeasureOnScreen(size, wrapAt, pixels);
    }
    fit_ = {text, fontSize, minimum, size, r.width, r.height, bold(), wrap, wrapAt, pixels, measurer, block};
}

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
