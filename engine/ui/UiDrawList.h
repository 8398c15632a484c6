#pragma once

#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace vs {

class Canvas;
class Graphic;
class Image;
class Text;
class World;

// One thing the interface draws, in screen pixels (origin bottom-left, y up; flip with Screen::ToWindowPixel
// for SDL). `corners` are bottom-left, top-left, top-right, bottom-right of the drawn part: an Image's
// DrawRect, a Text's TextRect. Pointers are valid until the world changes (for this frame's render).
struct UiDrawItem {
    const Canvas* canvas = nullptr;
    const Image* image = nullptr;  // exactly one of image and text is set
    const Text* text = nullptr;
    std::array<Vector3, 4> corners{};
    Rect uv{0.f, 0.f, 1.f, 1.f};  // images: the part of the sprite shown (origin bottom-left)
    Color color;                  // drawColor(): tint, toggle and CanvasGroup alpha applied
    float pixelScale = 1.f;       // screen pixels per local unit (canvas scale x Transform scales): a
                                  // label's pixel size is text->fontSize * pixelScale
    float rotation = 0.f;         // world z rotation in degrees
};

// What the window's renderer draws of the interface after the world: every active, enabled Image and Text
// of every root canvas, in draw order (canvases by sortingOrder, then hierarchy order). Lays the canvases
// out and refreshes control tints first. Items that would be invisible (alpha 0, empty rect, empty text)
// are left out.
class UiDrawList final {
public:
    static std::vector<UiDrawItem> Build(const World& world);
    // The same into a caller's list (cleared first); with a kept list a steady frame allocates nothing.
    static void Build(const World& world, std::vector<UiDrawItem>& items);
};

}  // namespace vs
