#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace vs {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };

// A label: UTF-8 `text` drawn in its RectTransform at fontSize canvas units, aligned inside the rectangle.
// Localised labels are written by their behaviours into `text` (the string tables stay outside the UI).
// Measuring goes through the world's TextMeasurer (EventSystem::textMeasurer); headless worlds estimate.
class Text final : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    // Wrap breaks lines at the rectangle's width; Overflow only at '\n'.
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    // A drop shadow keeps light labels legible over light backdrops; alpha 0 draws none. The distance is in
    // canvas units (x right, y up); the shadow's alpha is scaled by the label's own.
    Color shadowColor{0.f, 0.f, 0.f, 0.f};
    Vector2 shadowDistance{3.f, -3.f};
    // A text too long for its rectangle (another language, a longer number) is drawn smaller until it fits,
    // down to `minFontSize` (0: three fifths of fontSize, and no less than 16); below that it wraps.
    bool bestFit = true;
    int minFontSize = 0;

    bool bold() const { return fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic; }
    bool italic() const { return fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic; }
    // The width lines wrap at (0: no wrapping).
    float wrapWidth() const;
    // The size the text is laid out and drawn at: fontSize, or smaller where that does not fit.
    int fittedFontSize() const;
    // The width its lines break at as laid out: wrapWidth(), or the rectangle's where even the smallest
    // size is too wide for one line.
    float layoutWrapWidth() const;

    // The laid-out text's size in canvas units.
    Vector2 preferredSize() const;
    float preferredWidth() const { return preferredSize().x; }
    float preferredHeight() const { return preferredSize().y; }
    // Where the text block goes in the rectangle (local units), placed by `alignment`.
    Rect TextRect() const;

private:
    // The last fit, kept while nothing it depends on changes: labels are laid out every frame.
    struct Fit {
        std::string text;
        int fontSize = -1, minimum = 0, size = 0;
        float width = -1, height = -1;
        bool bold = false;
        float wrap = -1, wrapAt = 0, pixels = 0;
        const void* measurer = nullptr;
        Vector2 block;
    };
    void Refit() const;
    Vector2 MeasureOnScreen(int size, float wrap, float pixels) const;
    mutable Fit fit_;
};

}  // namespace vs
