#include "engine/render/SoftwareTriangles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/SoftwareBlend.h"

namespace vs {

namespace {

constexpr int kSubBits = 8;  // 1/256 pixel: exact edge tests, and products well inside 64 bits
constexpr int64_t kHalf = int64_t{1} << (kSubBits - 1);
constexpr float kLimit = 1 << 20;

struct Point {
    int64_t x, y;
};

Point Snap(SDL_FPoint p) {
    return {static_cast<int64_t>(std::lround(p.x * (1 << kSubBits))),
            static_cast<int64_t>(std::lround(p.y * (1 << kSubBits)))};
}

uint32_t Pack(SDL_Color c) {
    return (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | uint32_t{c.b};
}

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// One edge a -> b: on a row, its test at pixel x is k + d x >= m, with m 0 on a top or left edge, else 1.
struct Edge {
    int64_t dx, dy, ax, ay, m;

    Edge(Point a, Point b) : dx(b.x - a.x), dy(b.y - a.y), ax(a.x), ay(a.y) {
        m = (dy < 0 || (dy == 0 && dx > 0)) ? 0 : 1;
    }
    int64_t K(int64_t rowY) const { return dx * (rowY - ay) - dy * (kHalf - ax); }
    int64_t D() const { return -dy * (int64_t{1} << kSubBits); }
    // Narrows [from, to) to the pixels of the row inside this edge.
    void Clip(int64_t rowY, int64_t& from, int64_t& to) const {
        int64_t k = K(rowY), d = D();
        if (d == 0) {
            if (k < m) to = from;
        } else if (d > 0) {
            from = std::max(from, -FloorDiv(k - m, d));  // ceil((m - k) / d)
        } else {
            to = std::min(to, FloorDiv(k - m, -d) + 1);
        }
    }
};

void FillTriangle(SDL_Surface* target, Point p0, Point p1, Point p2, SDL_Color c0, SDL_Color c1, SDL_Color c2) {
    int64_t area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    if (area == 0) return;
    if (area < 0) {
        std::swap(p1, p2);
        std::swap(c1, c2);
        area = -area;
    }
    // Each edge's test is the weight of the vertex facing it.
    const Edge e0(p1, p2), e1(p2, p0), e2(p0, p1);
    const SDL_Rect clip = target->clip_rect;
    int64_t minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
    int64_t yFrom = std::max<int64_t>(clip.y, (minY >> kSubBits) - 1);
    int64_t yTo = std::min<int64_t>(clip.y + clip.h, (maxY >> kSubBits) + 2);
    const bool uniform = Pack(c0) == Pack(c1) && Pack(c1) == Pack(c2);
    const uint32_t flat = Pack(c0);
    auto* base = static_cast<uint8_t*>(target->pixels);
    for (int64_t y = yFrom; y < yTo; ++y) {
        const int64_t rowY = (y << kSubBits) + kHalf;
        int64_t from = clip.x, to = clip.x + clip.w;
        e0.Clip(rowY, from, to);
        e1.Clip(rowY, from, to);
        e2.Clip(rowY, from, to);
        if (from >= to) continue;
        auto* dst = reinterpret_cast<uint32_t*>(base + y * target->pitch);
        if (uniform) {
            if ((flat >> 24) == 255) {
                std::fill(dst + from, dst + to, flat);
            } else if ((flat >> 24) != 0) {
                for (int64_t x = from; x < to; ++x) dst[x] = BlendOver(dst[x], flat, flat >> 24);
            }
            continue;
        }
        // Colours along the row in 16.16 fixed point, from the three weights at its first pixel.
        double w0 = static_cast<double>(e0.K(rowY) + e0.D() * from) / static_cast<double>(area);
        double w1 = static_cast<double>(e1.K(rowY) + e1.D() * from) / static_cast<double>(area);
        double w2 = static_cast<double>(e2.K(rowY) + e2.D() * from) / static_cast<double>(area);
        double s0 = static_cast<double>(e0.D()) / static_cast<double>(area);
        double s1 = static_cast<double>(e1.D()) / static_cast<double>(area);
        double s2 = static_cast<double>(e2.D()) / static_cast<double>(area);
        auto channel = [&](Uint8 a, Uint8 b, Uint8 c, int64_t& value, int64_t& step) {
            value = static_cast<int64_t>((w0 * a + w1 * b + w2 * c) * 65536.0 + 0.5);
            step = static_cast<int64_t>(std::llround((s0 * a + s1 * b + s2 * c) * 65536.0));
        };
        int64_t r, g, b, a, dr, dg, db, da;
        channel(c0.r, c1.r, c2.r, r, dr);
        channel(c0.g, c1.g, c2.g, g, dg);
        channel(c0.b, c1.b, c2.b, b, db);
        channel(c0.a, c1.a, c2.a, a, da);
        auto byte = [](int64_t v) { return static_cast<uint32_t>(std::clamp<int64_t>(v >> 16, 0, 255)); };
        for (int64_t x = from; x < to; ++x, r += dr, g += dg, b += db, a += da) {
            Put(dst[x], (byte(a) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b));
        }
    }
}

}  // namespace

bool DrawSoftwareTriangles(SDL_Surface* target, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                           int indexCount) {
    if (!target || target->format->format != SDL_PIXELFORMAT_ARGB8888 || vertexCount < 0 || indexCount < 0)
        return false;
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) return false;
    }
    for (int i = 0; i < vertexCount; ++i) {
        SDL_FPoint p = vertices[i].position;
        if (!(std::fabs(p.x) <= kLimit && std::fabs(p.y) <= kLimit)) return false;  // NaN fails too
    }
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const SDL_Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
        FillTriangle(target, Snap(a.position), Snap(b.position), Snap(c.position), a.color, b.color, c.color);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

}  // namespace vs
