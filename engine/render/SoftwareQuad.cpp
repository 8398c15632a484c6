#include "engine/render/SoftwareQuad.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vs {

namespace {

// The x range [from, to) of a row where a + b x stays in [0, 1), intersected with the given one.
void Clip(double a, double b, double& from, double& to) {
    if (std::fabs(b) < 1e-12) {
        if (a < 0.0 || a >= 1.0) to = from;
        return;
    }
    double x0 = -a / b, x1 = (1.0 - a) / b;
    if (x0 > x1) std::swap(x0, x1);
    from = std::max(from, x0);
    to = std::min(to, x1);
}

inline uint32_t Blend(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    uint32_t inv = 255 - a;
    uint32_t dr = (dst >> 16) & 0xff, dg = (dst >> 8) & 0xff, db = dst & 0xff, da = dst >> 24;
    // x / 255 for x < 65536, exact: (x + 1 + (x >> 8)) >> 8
    auto div = [](uint32_t x) { return (x + 1 + (x >> 8)) >> 8; };
    uint32_t outR = div(r * a + dr * inv), outG = div(g * a + dg * inv), outB = div(b * a + db * inv);
    uint32_t outA = a + div(da * inv);
    return (outA << 24) | (outR << 16) | (outG << 8) | outB;
}

}  // namespace

bool DrawSoftwareQuad(SDL_Surface* target, const SDL_Surface* texture, const Vector2 (&c)[4],
                      const Vector2 (&uv)[4], SDL_Color color) {
    if (!target || !texture || target->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        texture->format->format != SDL_PIXELFORMAT_ARGB8888 || texture->w <= 0 || texture->h <= 0)
        return false;
    if (color.a == 0) return true;
    // Pixel -> (s, t) on the quad's two edges from corner 0, then (s, t) -> texel.
    double e1x = c[1].x - c[0].x, e1y = c[1].y - c[0].y, e2x = c[3].x - c[0].x, e2y = c[3].y - c[0].y;
    double det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-9) return true;
    double isx = e2y / det, isy = -e2x / det, itx = -e1y / det, ity = e1x / det;  // s = isx dx + isy dy
    double tw = texture->w, th = texture->h;
    double u0 = uv[0].x * tw, v0 = uv[0].y * th;
    double dus = (uv[1].x - uv[0].x) * tw, dvs = (uv[1].y - uv[0].y) * th;
    double dut = (uv[3].x - uv[0].x) * tw, dvt = (uv[3].y - uv[0].y) * th;

    double minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vector2& p : c) {
        minX = std::min<double>(minX, p.x);
        maxX = std::max<double>(maxX, p.x);
        minY = std::min<double>(minY, p.y);
        maxY = std::max<double>(maxY, p.y);
    }
    SDL_Rect clip = target->clip_rect;
    int y0 = std::max(clip.y, static_cast<int>(std::floor(minY)));
    int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(maxY)) + 1);
    if (y0 >= y1) return true;

    const uint32_t mr = color.r, mg = color.g, mb = color.b, ma = color.a;
    const bool plain = mr == 255 && mg == 255 && mb == 255 && ma == 255;
    const auto* src = static_cast<const uint8_t*>(texture->pixels);
    const int srcPitch = texture->pitch;
    const int maxU = texture->w - 1, maxV = texture->h - 1;
    auto* dstBase = static_cast<uint8_t*>(target->pixels);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    for (int y = y0; y < y1; ++y) {
        double py = y + 0.5 - c[0].y;
        // s and t along the row at x = 0 (pixel centre), and per pixel.
        double sRow = isy * py + isx * (0.5 - c[0].x), tRow = ity * py + itx * (0.5 - c[0].x);
        double from = std::max<double>(clip.x, std::floor(minX)), to = std::min<double>(clip.x + clip.w, maxX + 1.0);
        Clip(sRow, isx, from, to);
        Clip(tRow, itx, from, to);
        int xa = static_cast<int>(std::ceil(from - 1e-9)), xb = static_cast<int>(std::ceil(to - 1e-9));
        xa = std::max(xa, clip.x);
        xb = std::min(xb, clip.x + clip.w);
        if (xa >= xb) continue;
        // Texel coordinates in 16.16 fixed point, stepped along the row.
        double s = sRow + isx * xa, t = tRow + itx * xa;
        double u = u0 + dus * s + dut * t, v = v0 + dvs * s + dvt * t;
        auto fixed = [](double x) { return static_cast<int64_t>(std::llround(x * 65536.0)); };
        int64_t fu = fixed(u), fv = fixed(v);
        int64_t du = fixed(dus * isx + dut * itx), dv = fixed(dvs * isx + dvt * itx);
        auto* dst = reinterpret_cast<uint32_t*>(dstBase + static_cast<ptrdiff_t>(y) * target->pitch);
        // An upright row reads one texture row: find it once.
        const auto* row = dv == 0 ? reinterpret_cast<const uint32_t*>(
                                        src + static_cast<ptrdiff_t>(std::clamp(static_cast<int>(fv >> 16), 0, maxV)) *
                                                  srcPitch)
                                  : nullptr;
        for (int x = xa; x < xb; ++x, fu += du, fv += dv) {
            int tu = std::clamp(static_cast<int>(fu >> 16), 0, maxU);
            uint32_t texel;
            if (row) {
                texel = row[tu];
            } else {
                int tv = std::clamp(static_cast<int>(fv >> 16), 0, maxV);
                texel = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(tv) * srcPitch)[tu];
            }
            uint32_t a = texel >> 24;
            if (a == 0) continue;
            uint32_t r = (texel >> 16) & 0xff, g = (texel >> 8) & 0xff, b = texel & 0xff;
            if (plain) {
                if (a == 255) {
                    dst[x] = texel;
                    continue;
                }
            } else {
                r = r * mr / 255;
                g = g * mg / 255;
                b = b * mb / 255;
                a = a * ma / 255;
                if (a == 0) continue;
            }
            dst[x] = Blend(dst[x], r, g, b, a);
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

}  // namespace vs
