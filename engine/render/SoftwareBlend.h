#pragma once

#include <cstdint>

namespace vs {

// Pixel arithmetic shared by the software rasterisers: 32-bit ARGB, colours not premultiplied, blended as
// SDL_BLENDMODE_BLEND does (out = src a + dst (1 - a), out alpha = a + dst alpha (1 - a)), every division by
// 255 exact (rounded down).

// x / 255 for x < 65536, exact.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// `src`'s colour channels blended over `dst` with coverage `a` (1..254; its own alpha channel is ignored).
// Two channels share each multiply: every 16-bit lane stays below 65536, so lanes never carry into each
// other.
inline uint32_t BlendOver(uint32_t dst, uint32_t src, uint32_t a) {
    const uint32_t inv = 255 - a;
    uint32_t rb = (src & 0xff00ffu) * a + (dst & 0xff00ffu) * inv;
    // The alpha lane takes 255 a for the source: 255 a / 255 + d / 255 rounds down as a + d / 255 does.
    uint32_t ga = (((src >> 8) & 0xffu) | 0xff0000u) * a + ((dst >> 8) & 0xff00ffu) * inv;
    rb = ((rb + 0x10001u + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    ga = (ga + 0x10001u + ((ga >> 8) & 0xff00ffu)) & 0xff00ff00u;
    return rb | ga;
}

// A texel (or vertex colour) under a tint, channel by channel: c m / 255, alpha included.
inline uint32_t Tint(uint32_t texel, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
    uint32_t a = (texel >> 24) * ma / 255, r = ((texel >> 16) & 0xffu) * mr / 255;
    uint32_t g = ((texel >> 8) & 0xffu) * mg / 255, b = (texel & 0xffu) * mb / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// One source pixel over `dst`: opaque ones replace it, transparent ones leave it.
inline void Put(uint32_t& dst, uint32_t src) {
    const uint32_t a = src >> 24;
    if (a == 255) {
        dst = src;
    } else if (a != 0) {
        dst = BlendOver(dst, src, a);
    }
}

}  // namespace vs
