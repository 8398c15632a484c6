/*
 * Gathers quads and thick lines as coloured triangles and draws them together for as long as the
 * texture stays the same. With a software renderer, textured quads skip the batch and are drawn at
 * once, either straight into the target's pixels or as an SDL copy. Whatever is waiting is flushed
 * before such a quad or a change of texture, so shapes appear in the order they were submitted.
 * The last shapes stay in the batch until Flush is called.
 */
#include "engine/render/SdlGeometryBatch.h"

#include "engine/render/SdlTextureCache.h"
#include "engine/render/SoftwareQuad.h"
#include "engine/render/SoftwareTriangles.h"

#include <algorithm>
#include <cmath>

namespace vs {

namespace {

// Keeps the corner of a sharp bend from shooting far out: it reaches at most twice the half width
// from the point.
constexpr float kMiterLimit = 2.f;  // times the half width

// A quarter turn that keeps the length: (1, 0) becomes (0, 1).
Vector2 Perpendicular(Vector2 d) { return {-d.y, d.x}; }

}  // namespace

SdlGeometryBatch::SdlGeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) copyTextures_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlGeometryBatch::Use(SDL_Texture* texture) {
    // Null counts as a texture of its own, the one for plain coloured shapes, so going from
    // sprites to lines flushes too.
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
}

void SdlGeometryBatch::Flush() {
    if (!indices_.empty()) {
        // SDL draws the batch whenever the direct fill declines it. Either way it counts as one
        // draw call.
        if (!FillSoftware()) {
            SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                               indices_.data(), static_cast<int>(indices_.size()));
        }
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
}

// SDL's software renderer blends each untextured triangle through a temporary surface the size of its
// bounding box; filling the target directly costs a fraction of that.
bool SdlGeometryBatch::FillSoftware() {
    if (texture_ || !softwareTarget_) return false;
    SDL_RenderFlush(renderer_);  // what SDL still holds goes under these triangles
    return DrawSoftwareTriangles(softwareTarget_, vertices_.data(), static_cast<int>(vertices_.size()),
                                 indices_.data(), static_cast<int>(indices_.size()));
}

bool SdlGeometryBatch::Offscreen(const Vector2 (&c)[4]) const {
    // Without a view size nothing is culled.
    if (viewWidth_ <= 0.f) return false;
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vector2& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Tests the bounding box only, so a turned quad near a corner may be kept though it is not
    // visible. One that just touches an edge is kept as well.
    return maxX < 0.f || maxY < 0.f || minX > viewWidth_ || minY > viewHeight_;
}

void SdlGeometryBatch::Quad(SDL_Texture* texture, const Vector2 (&corners)[4], const Vector2 (&uv)[4],
                            SDL_Color color) {
    // Skipped quads are not counted in quads_.
    if (color.a == 0 || Offscreen(corners)) return;
    if (texture && copyTextures_) {
        if (const SDL_Surface* pixels = PixelsOf(texture)) {
            Flush();
            SDL_RenderFlush(renderer_);  // what SDL still holds goes under this quad
            // A false result means the quad was not drawn, and CopyQuad below takes over.
            if (DrawSoftwareQuad(softwareTarget_, pixels, corners, uv, color)) {
                ++quads_;
                return;
            }
        }
        CopyQuad(texture, corners, uv, color);
        return;
    }
    Use(texture);
    int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({{corners[i].x, corners[i].y}, color, {uv[i].x, uv[i].y}});
    }
    // The corners run around the quad, and both triangles share the diagonal from 0 to 2. With 8
    // vertices already waiting the indices are 8, 9, 10 and 8, 10, 11.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    ++quads_;
}

const SDL_Surface* SdlGeometryBatch::PixelsOf(SDL_Texture* texture) const {
    // Pixels are of use only with a target to write to; without one the caller falls back to
    // CopyQuad.
    if (!softwareTarget_) return nullptr;
    if (const SDL_Surface* pixels = pixelSource_ ? pixelSource_->PixelsOf(texture) : nullptr) return pixels;
    for (const auto& [known, pixels] : extraPixels_) {
        if (known == texture) return pixels;
    }
    return nullptr;
}

// The quad as a rectangle along its first edge, turned by that edge's angle; the texture's part and the
// mirroring come from the corners' texture coordinates.
void SdlGeometryBatch::CopyQuad(SDL_Texture* texture, const Vector2 (&c)[4], const Vector2 (&uv)[4],
                                SDL_Color color) {
    // Earlier shapes must reach SDL before this copy, or they would be drawn over it.
    Flush();
    Vector2 ex = c[1] - c[0], ey = c[3] - c[0];
    float w = ex.magnitude();
    if (w <= 0.f) return;
    // Positive when corner 3 lies below the first edge on an unturned quad, as y grows downwards.
    // A negative sign mirrors the image vertically, unless dv is negative too and the two cancel.
    float cross = ex.x * ey.y - ex.y * ey.x;
    // Edges (3, 4) and (-8, 6) give w = 5, cross = 50 and h = 10.
    float h = std::fabs(cross) / w;  // the height that keeps the quad's area, also when it is sheared
    if (h <= 0.f) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    float du = uv[1].x - uv[0].x, dv = uv[3].y - uv[0].y;
    // The source rectangle starts at the smaller coordinate, and mirroring is left to the flip
    // flags. With a 256 pixel wide texture and u from 0.75 to 0.25 it starts at 64, is 128 wide
    // and is flipped horizontally. A part that rounds to nothing still gets one pixel.
    SDL_Rect src{static_cast<int>(std::lround(std::min(uv[0].x, uv[1].x) * static_cast<float>(tw))),
                 static_cast<int>(std::lround(std::min(uv[0].y, uv[3].y) * static_cast<float>(th))),
                 std::max(1, static_cast<int>(std::lround(std::fabs(du) * static_cast<float>(tw)))),
                 std::max(1, static_cast<int>(std::lround(std::fabs(dv) * static_cast<float>(th))))};
    Vector2 centre = (c[0] + c[2]) * 0.5f;
    // Centred on the quad because SDL turns a copy about the middle of its rectangle when no pivot
    // is given.
    SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    double angle = std::atan2(ex.y, ex.x) * 180.0 / 3.14159265358979323846;
    // Down the rectangle the image runs from its smaller v to its larger one unless mirrored.
    int flip = (du < 0.f ? SDL_FLIP_HORIZONTAL : 0) | (((cross < 0.f) != (dv < 0.f)) ? SDL_FLIP_VERTICAL : 0);
    // The colour and alpha stay on the texture after the call, so they are set for every copy.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    // An upright, unmirrored copy skips the software renderer's rotation pass, which costs a temporary
    // surface per call.
    if (flip == 0 && std::fabs(angle) < 0.01) {
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    ++drawCalls_;
    ++quads_;
}

void SdlGeometryBatch::Polyline(const Vector2* points, const float* widths, const SDL_Color* colors,
                                int count, bool loop) {
    // Drop repeated points: they have no direction to build a normal from.
    linePoints_.clear();
    // The three lists are reused between calls and stay in step: one index means the same point in
    // each.
    lineWidths_.clear();
    lineColors_.clear();
    for (int i = 0; i < count; ++i) {
        // Measured from the last point kept, not the last one given, so many tiny steps still add
        // up to a new point. The limit is a distance of 0.001.
        if (!linePoints_.empty() && (points[i] - linePoints_.back()).sqrMagnitude() < 1e-6f) continue;
        linePoints_.push_back(points[i]);
        lineWidths_.push_back(widths[i]);
        lineColors_.push_back(colors[i]);
    }
    // A loop whose last point repeats the first would otherwise close with a segment of no length.
    if (loop && linePoints_.size() > 2 && (linePoints_.front() - linePoints_.back()).sqrMagnitude() < 1e-6f) {
        linePoints_.pop_back();
        lineWidths_.pop_back();
        lineColors_.pop_back();
    }
    const int n = static_cast<int>(linePoints_.size());
    if (n < 2) return;
    // Two points cannot enclose anything, so they are drawn as an open line.
    loop = loop && n > 2;
    Use(nullptr);
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < n; ++i) {
        const Vector2 p = linePoints_[static_cast<size_t>(i)];
        bool hasPrev = loop || i > 0;
        bool hasNext = loop || i < n - 1;
        // The index wraps around for loops. At the ends of an open line the wrapped neighbour is
        // read but not used.
        Vector2 prev = linePoints_[static_cast<size_t>((i - 1 + n) % n)];
        Vector2 next = linePoints_[static_cast<size_t>((i + 1) % n)];
        Vector2 nIn = hasPrev ? Perpendicular((p - prev).normalized()) : Vector2{};
        Vector2 nOut = hasNext ? Perpendicular((next - p).normalized()) : Vector2{};
        // A join takes the direction halfway between the normals of its two segments; a free end
        // takes that of its only segment.
        Vector2 normal = hasPrev && hasNext ? (nIn + nOut).normalized() : (hasPrev ? nIn : nOut);
        float half = lineWidths_[static_cast<size_t>(i)] * 0.5f;
        float length = half;
        if (hasPrev && hasNext) {
            float cosine = Vector2::Dot(normal, nIn);
            if (normal.sqrMagnitude() < 0.5f) {  // the line doubles back on itself
                normal = nIn;
            } else {
                // Lengthens the offset so the line keeps its width through the bend. With a half
                // width of 5, a right-angle turn has a cosine of 0.707 and gives 7.07; a turn of
                // 150 degrees has 0.259, is held at 0.5 and gives 10.
                length = half / std::max(cosine, 1.f / kMiterLimit);
            }
        }
        SDL_Color c = lineColors_[static_cast<size_t>(i)];
        Vector2 a = p + normal * length, b = p - normal * length;
        // Each point adds exactly two vertices, one per side, and the indices below rely on that.
        // The texture coordinates are unused because the texture is null.
        vertices_.push_back({{a.x, a.y}, c, {0.f, 0.f}});
        vertices_.push_back({{b.x, b.y}, c, {0.f, 0.f}});
    }
    const int segments = loop ? n : n - 1;
    for (int s = 0; s < segments; ++s) {
        // The modulo joins the last pair to the first in a loop: with 4 points, segment 3 connects
        // vertices 6 and 7 to 0 and 1. An open line stops one segment earlier.
        int i0 = base + 2 * s, i1 = base + 2 * ((s + 1) % n);
        for (int i : {i0, i0 + 1, i1, i0 + 1, i1 + 1, i1}) indices_.push_back(i);
        ++quads_;
    }
}

}  // namespace vs
