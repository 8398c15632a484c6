/*
 * Sets the sprite's colour each frame from game time alone, running the hue up from 0 to 1 and
 * back down; nothing accumulates between frames.
 */
#include "game/level/ColorCycler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace vs {

Color HsvToRgb(float hue, float saturation, float value) {
    float h = (hue - std::floor(hue)) * 6.f;
    float c = value * saturation;
    // At full saturation and value, hue 0.25 gives h = 1.5 and x = 1 - |1.5 - 1| = 0.5, so case 1
    // yields (0.5, 1, 0).
    float x = c * (1.f - std::fabs(std::fmod(h, 2.f) - 1.f));
    float m = value - c;
    float r = 0.f, g = 0.f, b = 0.f;
    switch (static_cast<int>(h) % 6) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    // Hue 1 wraps to red, like hue 0: the ping-pong's top end meets its bottom end.
    return {r + m, g + m, b + m, 1.f};
}

void ColorCycler::Start() { sprite_ = GetComponent<SpriteRenderer>(); }

Color ColorCycler::ColorAt(float time) const {
    float t = time * cycleSpeed;
    // Folds time into a triangle wave of period 2: at speed 1, time 0.5 gives hue 0.5, and time
    // 1.5 gives 2 - 1.5 = 0.5 again.
    float phase = std::fmod(std::fabs(t), 2.f);
    float hue = phase <= 1.f ? phase : 2.f - phase;
    Color c = HsvToRgb(hue, 1.f, 1.f);
    c.a = alphaValue;
    return c;
}

void ColorCycler::Update() {
    if (sprite_) sprite_->color = ColorAt(Time::time());
}

}  // namespace vs
