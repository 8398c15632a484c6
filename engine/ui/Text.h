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

    bool bold() const { return fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic; }
    bool italic() const { return fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic; }
    // The width lines wrap at (0: no wrapping).
    float wrapWidth() const;

    // The laid-out text's size in canvas units.
    Vector2 preferredSize() const;
    float preferredWidth() const { return preferredSize().x; }
    float preferredHeight() const { return preferredSize().y; }
    // Where the text block goes in the rectangle (local units), placed by `alignment`.
    Rect TextRect() const;
};

}  // namespace vs
