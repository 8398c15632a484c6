#include "engine/render/Screen.h"

#include <algorithm>

namespace vs {

namespace {
int gWidth = 1280;
int gHeight = 720;
float gDpi = 160.f;
}  // namespace

float Screen::dpi() { return gDpi; }

// Nonsense readings (0, negative, absurd) keep the phone baseline rather than shrink every touch target.
void Screen::SetDpi(float dpi) { gDpi = dpi >= 40.f && dpi <= 1000.f ? dpi : 160.f; }

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

void Screen::SetSize(int width, int height) {
    gWidth = std::max(1, width);
    gHeight = std::max(1, height);
}

// Flips y about the window's height: the edge y = 0 of one space is the edge y = height of the other.
Vector2 Screen::FromWindowPixel(Vector2 windowPixel) {
    return {windowPixel.x, static_cast<float>(gHeight) - windowPixel.y};
}

Vector2 Screen::ToWindowPixel(Vector2 screenPoint) {
    return {screenPoint.x, static_cast<float>(gHeight) - screenPoint.y};
}

}  // namespace vs
