#pragma once

#include "engine/core/Math.h"

namespace vs {

// The size of the window's drawable area in pixels. Process-wide; the window backend sets it when the
// window opens or resizes, headless runs keep the default 1280x720.
//
// Screen space, as every engine API uses it (cameras, pointer positions): pixels with the origin at the
// bottom-left corner and y growing UPWARDS. SDL reports window pixels with y growing DOWNWARDS from the
// top-left corner; convert at the platform boundary with FromWindowPixel / ToWindowPixel.
class Screen final {
  public:
    static int width();
    static int height();
    // Sizes below 1 pixel are clamped to 1 so that aspect and conversions stay finite.
    static void SetSize(int width, int height);
    // Dots per inch of the display (160 until the window backend reads the real value; headless keeps it).
    static float dpi();
    static void SetDpi(float dpi);
    // The smallest touch target, 48 px at 160 dpi, in this display's pixels.
    static float minTouchTarget() { return 48.f * dpi() / 160.f; }

    // SDL window pixel (y down from the top edge) -> screen point (y up from the bottom edge), and back.
    static Vector2 FromWindowPixel(Vector2 windowPixel);
    static Vector2 ToWindowPixel(Vector2 screenPoint);
};

}  // namespace vs
