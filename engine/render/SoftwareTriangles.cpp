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

// One edge a -> b. On a row, its test at pixel x is k + d x >= m, with m 0 on a top or left edge, else 1;
// k moves by a constant from row to row.
class Edge {
  public:
    Edge(Point a, Point b, int64_t firstRowY) : minY_(std::min(a.y, b.y)), maxY_(std::max(a.y, b.y)) {
        int64_t dx = b.x - a.x, dy = b.y - a.y;
        m_ = (dy < 0 || (dy == 0 && dx > 0)) ? 0 : 1;
        k_ = dx * (firstRowY - a.y) - dy * (kHalf - a.x);
        rowStep_ = dx * (int64_t{1} << kSubBits);
        d_ = -dy * (int64_t{1} << kSubBits);
        inverse_ = d_ != 0 ? 1.0 / static_cast<double>(d_) : 0.0;
    }
    int64_t k() const { return k_; }
    int64_t d() const { return d_; }
    int64_t rowStep() const { return rowStep_; }
    void NextRow() { k_ += rowStep_; }
    // A row beside neither end of the edge lies within it wherever the other two edges allow.
    bool Spans(int64_t rowY) const { return rowY >= minY_ && rowY <= maxY_; }
    // Narrows [from, to), within [lo, hi], to the pixels of the current row inside this edge. The division is
    // a floating-point guess that exact tests then correct by a step or two.
    void Clip(int64_t lo, int64_t hi, int64_t& from, int64_t& to) const {
        auto inside = [&](int64_t x) { return k_ + d_ * x >= m_; };
        if (d_ == 0) {
            if (k_ < m_) to = from;
            return;
        }
        double guess = static_cast<double>(m_ - k_) * inverse_;
        int64_t x = guess < static_cast<double>(lo)   ? lo
                    : guess > static_cast<double>(hi) ? hi
                                                      : static_cast<int64_t>(guess);
        if (d_ > 0) {  // inside from some x on
            while (x < hi && !inside(x)) ++x;
            while (x > lo && inside(x - 1)) --x;
            from = std::max(from, x);
        } else {  // inside up to some x
            while (x > lo && !inside(x - 1)) --x;
            while (x < hi && inside(x)) ++x;
            to = std::min(to, x);
        }
    }

  private:
    int64_t minY_, maxY_;
    int64_t k_, rowStep_, d_, m_;
    double inverse_;
};

// A vertex-colour channel over the triangle, in 16.16 fixed point: the plane through the three vertex
// values, each vertex weighted by the test of the edge facing it.
class Channel {
  public:
    Channel() = default;
    Channel(const Edge (&e)[3], double inverseArea, Uint8 a, Uint8 b, Uint8 c) {
        auto mix = [&](int64_t x, int64_t y, int64_t z) {
            return (static_cast<double>(x) * a + static_cast<double>(y) * b + static_cast<double>(z) * c) *
                   inverseArea * 65536.0;
        };
        row_ = mix(e[0].k(), e[1].k(), e[2].k()) + 0.5;
        perPixel_ = mix(e[0].d(), e[1].d(), e[2].d());
        step_ = static_cast<int64_t>(perPixel_);
        perPixel_ = static_cast<double>(step_);  // what the fixed-point steps add up to
        perRow_ = mix(e[0].rowStep(), e[1].rowStep(), e[2].rowStep());
    }
    // The value at pixel `from` of the current row. False when rounding takes the row's either end just
    // outside 0..255, where each pixel must be clamped.
    bool Start(int64_t from, int64_t to, int64_t& value) const {
        constexpr double kTop = 255.0 * 65536.0 + 65535.0;
        double first = row_ + perPixel_ * static_cast<double>(from);
        double last = first + perPixel_ * static_cast<double>(to - 1 - from);
        value = static_cast<int64_t>(first);
        return first >= 0.0 && first <= kTop && last >= 0.0 && last <= kTop;
    }
    int64_t step() const { return step_; }
    void NextRow() { row_ += perRow_; }

  private:
    double row_ = 0.0, perPixel_ = 0.0, perRow_ = 0.0;
    int64_t step_ = 0;
};

// Pixels [from, to) of a row in the channels' colours, clamped only when rounding calls for it.
void GradientSpan(uint32_t* dst, int64_t from, int64_t to, const Channel (&channels)[4]) {
    int64_t v[4], d[4];
    bool inRange = true;
    for (int i = 0; i < 4; ++i) {
        inRange = channels[i].Start(from, to, v[i]) && inRange;
        d[i] = channels[i].step();
    }
    auto byte = [](int64_t x) { return static_cast<uint32_t>(std::clamp<int64_t>(x >> 16, 0, 255)); };
    for (int64_t x = from; x < to; ++x) {
        uint32_t c = inRange ? static_cast<uint32_t>(((v[3] >> 16) << 24) | ((v[0] >> 16) << 16) |
                                                     ((v[1] >> 16) << 8) | (v[2] >> 16))
                             : (byte(v[3]) << 24) | (byte(v[0]) << 16) | (byte(v[1]) << 8) | byte(v[2]);
        Put(dst[x], c);
        for (int i = 0; i < 4; ++i) v[i] += d[i];
    }
}

void FlatSpan(uint32_t* dst, int64_t from, int64_t to, uint32_t colour) {
    if ((colour >> 24) == 255) {
        std::fill(dst + from, dst + to, colour);
    } else if ((colour >> 24) != 0) {
        for (int64_t x = from; x < to; ++x) dst[x] = BlendOver(dst[x], colour, colour >> 24);
    }
}

void FillTriangle(SDL_Surface* target, Point p0, Point p1, Point p2, SDL_Color c0, SDL_Color c1,
                  SDL_Color c2) {
    int64_t area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    if (area == 0) return;
    if (area < 0) {
        std::swap(p1, p2);
        std::swap(c1, c2);
        area = -area;
    }
    const SDL_Rect clip = target->clip_rect;
    int64_t minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
    // Rows whose centres lie within the triangle's height.
    int64_t yFrom = std::max<int64_t>(clip.y, (minY - kHalf + (int64_t{1} << kSubBits) - 1) >> kSubBits);
    int64_t yTo = std::min<int64_t>(clip.y + clip.h, ((maxY - kHalf) >> kSubBits) + 1);
    if (yFrom >= yTo) return;
    int64_t minX = std::min({p0.x, p1.x, p2.x}), maxX = std::max({p0.x, p1.x, p2.x});
    const int64_t lo = std::max<int64_t>(clip.x, (minX >> kSubBits) - 1);
    const int64_t hi = std::min<int64_t>(clip.x + clip.w, (maxX >> kSubBits) + 2);
    if (lo >= hi) return;
    // Each edge's test is the weight of the vertex facing it.
    const int64_t firstRowY = (yFrom << kSubBits) + kHalf;
    Edge e[3] = {Edge(p1, p2, firstRowY), Edge(p2, p0, firstRowY), Edge(p0, p1, firstRowY)};
    const bool uniform = Pack(c0) == Pack(c1) && Pack(c1) == Pack(c2);
    const uint32_t flat = Pack(c0);
    const double inverseArea = 1.0 / static_cast<double>(area);
    auto* base = static_cast<uint8_t*>(target->pixels);
    Channel channels[4];  // red, green, blue, alpha
    if (!uniform) {
        channels[0] = Channel(e, inverseArea, c0.r, c1.r, c2.r);
        channels[1] = Channel(e, inverseArea, c0.g, c1.g, c2.g);
        channels[2] = Channel(e, inverseArea, c0.b, c1.b, c2.b);
        channels[3] = Channel(e, inverseArea, c0.a, c1.a, c2.a);
    }
    for (int64_t y = yFrom; y < yTo; ++y) {
        const int64_t rowY = (y << kSubBits) + kHalf;
        int64_t from = lo, to = hi;
        for (const Edge& edge : e) {
            if (edge.Spans(rowY)) edge.Clip(lo, hi, from, to);
        }
        if (from < to) {
            auto* dst = reinterpret_cast<uint32_t*>(base + y * target->pitch);
            if (uniform) {
                FlatSpan(dst, from, to, flat);
            } else {
                GradientSpan(dst, from, to, channels);
            }
        }
        for (Edge& edge : e) edge.NextRow();
        if (!uniform) {
            for (Channel& channel : channels) channel.NextRow();
        }
    }
}

}  // namespace

bool DrawSoftwareTriangles(SDL_Surface* target, const SDL_Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount) {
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
        const SDL_Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]],
                         &c = vertices[indices[i + 2]];
        FillTriangle(target, Snap(a.position), Snap(b.position), Snap(c.position), a.color, b.color, c.color);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

}  // namespace vs
