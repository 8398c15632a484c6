#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace vs {

// Measures laid-out text for Text labels. The SDL_ttf backend implements it with the game's fonts; the
// headless stand-in estimates. Sizes are in the unit of `fontSize` (a label's canvas units), lines break at
// '\n' and, when `wrapWidth` > 0, between words of a line that would get wider than it.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual Vector2 Measure(std::string_view text, int fontSize, bool bold, float wrapWidth) = 0;
};

// Without fonts: each UTF-8 code point is 0.55 x fontSize wide (bold too), a line is 1.2 x fontSize high.
class HeadlessTextMeasurer final : public TextMeasurer {
public:
    Vector2 Measure(std::string_view text, int fontSize, bool bold, float wrapWidth) override;
};

}  // namespace vs
