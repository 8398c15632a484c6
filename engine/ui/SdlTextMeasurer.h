#pragma once

#include <memory>

#include "engine/ui/SdlFontSet.h"
#include "engine/ui/TextMeasurer.h"

namespace vs {

// Measures labels with the fonts they are drawn with, so a label's laid-out rectangle is the one the SDL
// renderer fills. Shares the font set with the renderer; either may outlive the other.
class SdlTextMeasurer final : public TextMeasurer {
  public:
    explicit SdlTextMeasurer(std::shared_ptr<SdlFontSet> fonts) : fonts_(std::move(fonts)) {}
    Vector2 Measure(std::string_view text, int fontSize, bool bold, float wrapWidth) override;

  private:
    std::shared_ptr<SdlFontSet> fonts_;
};

}  // namespace vs
