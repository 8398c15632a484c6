/*
 * Measures through the shared font set, leaving alignment and italic at the style's defaults.
 */
#include "engine/ui/SdlTextMeasurer.h"

namespace vs {

Vector2 SdlTextMeasurer::Measure(std::string_view text, int fontSize, bool bold, float wrapWidth) {
    SdlTextStyle style;
    style.pixelSize = fontSize;
    style.wrapWidth = wrapWidth;
    style.bold = bold;
    return fonts_->Measure(text, style);
}

}  // namespace vs
