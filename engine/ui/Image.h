#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameTarget.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace vs {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };

// A sprite drawn in its RectTransform, tinted by `color`. A Filled image shows only the fillAmount part of
// its rectangle and sprite, from the left (fillOrigin 0) or right (1) for Horizontal, from the bottom (0)
// or top (1) for Vertical. With preserveAspect the sprite keeps its shape, as large as fits, placed by the
// rectangle's pivot. Without a sprite the rectangle is filled with `color`. An Animator on the same object
// shows its sprite frames in it (interface clips such as the tutorial's).
class Image final : public Graphic, public SpriteFrameTarget {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;  // "imageType" in scene files
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.f;  // used clamped to 0..1
    bool preserveAspect = false;

    // The part of the RectTransform's rect (local units) to draw and, in `uv`, the part of the sprite it
    // shows (0..1, origin bottom-left). An empty rect when nothing is to be drawn.
    Rect DrawRect(Rect* uv = nullptr) const;

    void ShowSpriteFrame(const Sprite& frame) override { sprite = frame; }
};

}  // namespace vs
