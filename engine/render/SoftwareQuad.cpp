#include "engine/render/SoftwareQuad.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/SoftwareBlend.h"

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

// 16.16 fixed point, rounded half away from zero (as llround, without the call). Bounded far beyond any
// texture, so that a nearly flat quad's huge steps still add up without overflow (and only clamped rows
// read them).
int64_t Fixed(double x) {
    constexpr double kBound = static_cast<double>(int64_t{1} << 50);
    double scaled = std::clamp(x * 65536.0, -kBound, kBound);
    return static_cast<int64_t>(scaled + (scaled >= 0.0 ? 0.5 : -0.5));
}

// The texture and the tint of one quad, and how to fetch a texel.
struct Source {
    const uint8_t* pixels;
    int pitch;
    int maxU, maxV;
    uint32_t mr, mg, mb, ma;

    const uint32_t* Row(int v) const {
        return reinterpret_cast<const uint32_t*>(pixels + static_cast<ptrdiff_t>(v) * pitch);
    }
};

template <bool kTinted>
inline void Draw(uint32_t& dst, uint32_t texel, const Source& s) {
    if constexpr (kTinted) {
        if ((texel >> 24) == 0) return;
        texel = Tint(texel, s.mr, s.mg, s.mb, s.ma);
    }
    Put(dst, texel);
}

// Four untinted texels: all opaque are copied, all clear leave the target, anything else blends each.
inline void PutFour(uint32_t* dst, uint32_t t0, uint32_t t1, uint32_t t2, uint32_t t3) {
    if ((t0 & t1 & t2 & t3) >= 0xff000000u) {
        dst[0] = t0;
        dst[1] = t1;
        dst[2] = t2;
        dst[3] = t3;
    } else if ((t0 | t1 | t2 | t3) >= 0x01000000u) {
        Put(dst[0], t0);
        Put(dst[1], t1);
        Put(dst[2], t2);
        Put(dst[3], t3);
    }
}

// A row that reads one texture row (an upright quad), every texel index known to be in range. Untinted art
// is mostly runs of opaque or clear texels: four at a time, one test decides for all of them.
template <bool kTinted>
void UprightRow(uint32_t* dst, int n, const uint32_t* row, int64_t fu, int64_t du, const Source& s) {
    int i = 0;
    if constexpr (!kTinted) {
        for (; i + 4 <= n; i += 4, fu += 4 * du) {
            uint32_t t0 = row[fu >> 16], t1 = row[(fu + du) >> 16], t2 = row[(fu + 2 * du) >> 16],
                     t3 = row[(fu + 3 * du) >> 16];
            PutFour(dst + i, t0, t1, t2, t3);
        }
    }
    for (; i < n; ++i, fu += du) Draw<kTinted>(dst[i], row[fu >> 16], s);
}

// A row that crosses texture rows (a turned quad), every texel index known to be in range; four at a time
// as upright rows are.
template <bool kTinted>
void TurnedRow(uint32_t* dst, int n, int64_t fu, int64_t fv, int64_t du, int64_t dv, const Source& s) {
    auto at = [&](int64_t u, int64_t v) { return s.Row(static_cast<int>(v >> 16))[u >> 16]; };
    int i = 0;
    if constexpr (!kTinted) {
        for (; i + 4 <= n; i += 4, fu += 4 * du, fv += 4 * dv) {
            uint32_t t0 = at(fu, fv), t1 = at(fu + du, fv + dv), t2 = at(fu + 2 * du, fv + 2 * dv),
                     t3 = at(fu + 3 * du, fv + 3 * dv);
            PutFour(dst + i, t0, t1, t2, t3);
        }
    }
    for (; i < n; ++i, fu += du, fv += dv) Draw<kTinted>(dst[i], at(fu, fv), s);
}

// Any row: rounding may step an index just past the texture's edge, where the edge texel is drawn.
template <bool kTinted>
void ClampedRow(uint32_t* dst, int n, int64_t fu, int64_t fv, int64_t du, int64_t dv, const Source& s) {
    for (int i = 0; i < n; ++i, fu += du, fv += dv) {
        int tu = static_cast<int>(std::clamp<int64_t>(fu >> 16, 0, s.maxU));
        int tv = static_cast<int>(std::clamp<int64_t>(fv >> 16, 0, s.maxV));
        Draw<kTinted>(dst[i], s.Row(tv)[tu], s);
    }
}

// Both ends of a row in [0, max] means every index between them is (the mapping is linear).
bool InRange(int64_t first, int64_t step, int n, int max) {
    int64_t last = first + step * (n - 1);
    return (first >> 16) >= 0 && (first >> 16) <= max && (last >> 16) >= 0 && (last >> 16) <= max;
}

template <bool kTinted>
void Row(uint32_t* dst, int n, int64_t fu, int64_t fv, int64_t du, int64_t dv, const Source& s) {
    if (!InRange(fu, du, n, s.maxU) || !InRange(fv, dv, n, s.maxV)) {
        ClampedRow<kTinted>(dst, n, fu, fv, du, dv, s);
    } else if (dv == 0) {
        UprightRow<kTinted>(dst, n, s.Row(static_cast<int>(fv >> 16)), fu, du, s);
    } else {
        TurnedRow<kTinted>(dst, n, fu, fv, du, dv, s);
    }
}

}  // namespace

bool DrawSoftwareQuad(SDL_Surface* target, const SDL_Surface* texture, const Vector2 (&c)[4],
                      const Vector2 (&uv)[4], SDL_Color color) {
    if (!target || !texture || target->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        texture->format->format != SDL_PIXELFORMAT_ARGB8888 || texture->w <= 0 || texture->h <= 0)
        return false;
    if (color.a == 0) return true;
    for (const Vector2& p : c) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return true;
    }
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
    // Bounded by the target before any conversion to int: corners may lie far outside it.
    const double rowsFrom = std::max<double>(clip.y, std::floor(minY));
    const double rowsTo = std::min<double>(clip.y + clip.h, std::ceil(maxY) + 1.0);
    if (!(rowsFrom < rowsTo)) return true;
    const int y0 = static_cast<int>(rowsFrom), y1 = static_cast<int>(rowsTo);
    const double rowFrom = std::max<double>(clip.x, std::floor(minX));
    const double rowTo = std::min<double>(clip.x + clip.w, maxX + 1.0);

    Source s{static_cast<const uint8_t*>(texture->pixels),
             texture->pitch,
             texture->w - 1,
             texture->h - 1,
             color.r,
             color.g,
             color.b,
             color.a};
    const bool tinted = !(color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255);
    // Texel steps per pixel along a row, the same on every row.
    const int64_t du = Fixed(dus * isx + dut * itx), dv = Fixed(dvs * isx + dvt * itx);
    auto* dstBase = static_cast<uint8_t*>(target->pixels);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    for (int y = y0; y < y1; ++y) {
        double py = y + 0.5 - c[0].y;
        // s and t along the row at x = 0 (pixel centre), and per pixel.
        double sRow = isy * py + isx * (0.5 - c[0].x), tRow = ity * py + itx * (0.5 - c[0].x);
        double from = rowFrom, to = rowTo;
        Clip(sRow, isx, from, to);
        Clip(tRow, itx, from, to);
        if (!(from < to)) continue;
        int xa = static_cast<int>(std::ceil(from - 1e-9)), xb = static_cast<int>(std::ceil(to - 1e-9));
        xa = std::max(xa, clip.x);
        xb = std::min(xb, clip.x + clip.w);
        if (xa >= xb) continue;
        double st = sRow + isx * xa, tt = tRow + itx * xa;
        int64_t fu = Fixed(u0 + dus * st + dut * tt), fv = Fixed(v0 + dvs * st + dvt * tt);
        auto* dst = reinterpret_cast<uint32_t*>(dstBase + static_cast<ptrdiff_t>(y) * target->pitch) + xa;
        if (tinted) {
            Row<true>(dst, xb - xa, fu, fv, du, dv, s);
        } else {
            Row<false>(dst, xb - xa, fu, fv, du, dv, s);
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

}  // namespace vs
