/*
 * Draws one frame of a world to an SDL renderer: the world's renderers back to front, then the UI
 * over them. Draw reads the output size, derives the camera's world-to-pixel map from it, sorts
 * the enabled renderers and passes each to the method for its kind. Those methods turn world or
 * screen coordinates into output pixels with y down, fetch textures from the caches and queue
 * shapes in one shared batch, so the order of queuing decides what covers what. The output size,
 * camera map and frame time are members that Draw sets first, and the other drawing methods rely
 * on them.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/core/World.h"
#include "engine/render/AssetPath.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vs {

namespace {

constexpr int kSoftDotSize = 64;

// Clamping comes first because a value outside 0..1 would wrap around in the byte. 0.5 gives
// 127.5, which rounds to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// The affine map of a transform's local plane into the world: exact for any chain of parents, shear included.
Vector2 LocalAxes(const Transform& t, Vector2& ex, Vector2& ey) {
    // Subtracting the mapped origin takes the translation out of the axes. An object at (5, 3)
    // with scale 2 maps (1, 0) to (7, 3), so ex is (2, 0).
    Vector3 o = t.TransformPoint({0.f, 0.f, 0.f});
    Vector3 x = t.TransformPoint({1.f, 0.f, 0.f});
    Vector3 y = t.TransformPoint({0.f, 1.f, 0.f});
    ex = {x.x - o.x, x.y - o.y};
    ey = {y.x - o.x, y.y - o.y};
    return {o.x, o.y};
}

uint64_t SlotOf(const Text& text) {
    ObjectHandle h = text.handle();
    // Index in the upper half, generation in the lower: two texts that share an index but differ
    // in generation get different cache slots.
    return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}

// Texture coordinates of a sprite's corners (bottom-left, bottom-right, top-right, top-left); SDL's v runs
// down the image.
constexpr Vector2 kFullUv[4] = {{0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}, {0.f, 0.f}};

}  // namespace

// The product applies `o` first and this map second, so a chain of maps reads from right to left.
SdlRenderer::Affine SdlRenderer::Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + b * o.c;
    r.b = a * o.b + b * o.d;
    r.c = c * o.a + d * o.c;
    r.d = c * o.b + d * o.d;
    r.tx = a * o.tx + b * o.ty + tx;
    r.ty = c * o.tx + d * o.ty + ty;
    return r;
}

// The square root of the area scale: axes scaled by 2 and 8 give 4. The determinant is negative
// when the map mirrors, as the y flip to pixels does, hence the absolute value.
float SdlRenderer::Affine::meanScale() const { return std::sqrt(std::fabs(a * d - b * c)); }

SdlRenderer::SdlRenderer(SDL_Renderer* target, SDL_Surface* softwareSurface)
    : target_(target),
      fonts_(std::make_shared<SdlFontSet>()),
      textures_(target),
      texts_(target, *fonts_),
      batch_(target) {
    // `softwareSurface` has to be the surface that `target` draws into. The batch then reads
    // texels from the texture cache, which must therefore keep its pixels.
    if (softwareSurface) {
        drawsDirectly_ = true;
        textures_.KeepPixels(true);
        batch_.SetSoftwareTarget(softwareSurface, &textures_);
    }
}

SdlRenderer::~SdlRenderer() {
    // The caches release their textures in their own destructors, which run before the renderer goes.
    if (softDot_) SDL_DestroyTexture(softDot_);
    // The batch merely borrows these pixels through AddPixels, so they are freed here.
    if (softDotPixels_) SDL_FreeSurface(softDotPixels_);
}

void SdlRenderer::Draw(World& world) {
    // A named local, so that it lives until Draw returns and covers every transform read below.
    const Physics2D::DrawnPoses drawnPoses(world);  // bodies drawn between their last two steps
    SDL_GetRendererOutputSize(target_, &outWidth_, &outHeight_);
    stats_ = {};
    batch_.ResetStats();
    batch_.SetViewport(outWidth_, outHeight_);
    textures_.BeginFrame();
    if (assetRoot_ != world.assetRoot()) {
        assetRoot_ = world.assetRoot();
        // The stored paths have the old root joined in, so none of them holds for the new one.
        resolved_.clear();
    }
    now_ = world.time().frameTime;
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);

    // Needs the output size read above, since the camera map is scaled by it. Without a camera the
    // frame is cleared to black and the UI is still drawn.
    bool hasCamera = PrepareCamera(world);
    SDL_Color clear = hasCamera ? ToSdl(camera_->backgroundColor) : SDL_Color{0, 0, 0, 255};
    SDL_SetRenderDrawColor(target_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(target_);

    if (hasCamera) {
        if (RenderSystem* system = RenderSystem::Of(world)) {
            // The sort keys are gathered once per renderer, so comparisons do not repeat the layer
            // lookup by name.
            keys_.clear();
            for (Renderer* r : system->renderers()) {
                if (!r->isActiveAndEnabled()) continue;
                keys_.push_back({r->sortingLayerOrder(), r->sortingOrder, r->enableSequence(), r});
            }
            // Enable sequences are unique, so this order is total and needs no stable sort.
            std::sort(keys_.begin(), keys_.end(), [](const SortKey& x, const SortKey& y) {
                if (x.layer != y.layer) return x.layer < y.layer;
                if (x.order != y.order) return x.order < y.order;
                return x.sequence < y.sequence;
            });
            for (const SortKey& k : keys_) DrawRenderer(k.renderer);
        }
    }
    DrawUi(world);
    // The last queued shapes may use textures handed out by texts_, so they are drawn before its
    // frame ends. The counters are read afterwards because this flush can add a draw call.
    batch_.Flush();
    texts_.EndFrame();
    stats_.drawCalls = batch_.drawCalls();
    stats_.quads = batch_.quads();
}

bool SdlRenderer::PrepareCamera(World& world) {
    (void)world;  // Camera::main() reads the current world, which Frame made this one
    camera_ = Camera::main();
    // The map and projection flag keep their earlier values here. That does no harm, as Draw then
    // skips the world's renderers and the UI uses neither.
    if (!camera_) return false;
    orthographic_ = camera_->orthographic;
    // The map at depth 0. With a perspective camera it still sets line and trail widths and places
    // all particles.
    worldToPixel_ = WorldToPixel(0.f);
    return true;
}

// Three points through the camera give its whole (affine) map at one depth; an orthographic map is the same
// at every depth.
SdlRenderer::Affine SdlRenderer::WorldToPixel(float z) const {
    auto project = [&](float x, float y) {
        Vector3 v = camera_->WorldToViewportPoint({x, y, z});
        // Viewport y runs up and output y runs down. In a 1280x720 output, the viewport point
        // (0.5, 0.75) lands on pixel (640, 180).
        return Vector2{v.x * static_cast<float>(outWidth_), (1.f - v.y) * static_cast<float>(outHeight_)};
    };
    Vector2 o = project(0.f, 0.f), px = project(1.f, 0.f), py = project(0.f, 1.f);
    Affine m;
    // (a, c) is where one world unit along x leads in pixels, (b, d) the same for y, and (tx, ty)
    // is the pixel of the world origin.
    m.a = px.x - o.x;
    m.b = py.x - o.x;
    m.c = px.y - o.y;
    m.d = py.y - o.y;
    m.tx = o.x;
    m.ty = o.y;
    return m;
}

// Joins a path with the asset root once and remembers the result. The reference points into
// resolved_, which Draw clears when the root changes, so use it at once and do not keep it.
const std::string& SdlRenderer::Resolve(const std::string& relative) {
    auto it = resolved_.find(relative);
    if (it != resolved_.end()) return it->second;
    return resolved_.emplace(relative, AssetPath::Join(assetRoot_, relative)).first->second;
}

void SdlRenderer::DrawRenderer(Renderer* renderer) {
    ++stats_.renderers;
    if (auto* s = dynamic_cast<SpriteRenderer*>(renderer)) {
        DrawSprite(*s);
    } else if (auto* l = dynamic_cast<LineRenderer*>(renderer)) {
        DrawLine(*l);
    } else if (auto* t = dynamic_cast<TrailRenderer*>(renderer)) {
        DrawTrail(*t);
    } else if (auto* p = dynamic_cast<ParticleSystem*>(renderer)) {
        DrawParticles(*p);
    } else {
        // Takes back the count for a kind that is not drawn here. A known kind stays counted even
        // if its method returns early, such as a sprite renderer without a sprite.
        --stats_.renderers;
    }
}

void SdlRenderer::DrawSprite(const SpriteRenderer& s) {
    if (!s.sprite) return;
    Vector2 size = s.DrawSize();
    if (size.x <= 0.f || size.y <= 0.f) return;
    Vector2 ex, ey;
    Vector2 origin = LocalAxes(*s.transform(), ex, ey);
    // The local axes are the columns of the matrix, so x and y components alternate in this list.
    Affine object{ex.x, ey.x, ex.y, ey.y, origin.x, origin.y};
    float radians = s.drawRotation * Mathf::Deg2Rad;
    float cs = std::cos(radians), sn = std::sin(radians);
    float fx = s.flipX ? -1.f : 1.f, fy = s.flipY ? -1.f : 1.f;
    // The draw pose (offset, turn, scale) with the mirror folded into the scale.
    Affine pose{cs * s.drawScale.x * fx, -sn * s.drawScale.y * fy, sn * s.drawScale.x * fx,
                cs * s.drawScale.y * fy, s.drawOffset.x,           s.drawOffset.y};
    float z = orthographic_ ? 0.f : s.transform()->position().z;
    // Read from the right: draw pose, then object to world, then world to pixels. A perspective
    // camera needs a map for the sprite's own depth, while an orthographic one shares the frame's
    // map.
    Affine m = (orthographic_ ? worldToPixel_ : WorldToPixel(z)) * object * pose;

    Vector2 pivot = s.sprite.pivot;
    // Corners are measured from the pivot, so turning, scaling and mirroring leave the pivot in
    // place. Size (2, 4) with pivot (0.5, 0) spans x from -1 to 1 and y from 0 to 4.
    float x0 = -pivot.x * size.x, x1 = (1.f - pivot.x) * size.x;
    float y0 = -pivot.y * size.y, y1 = (1.f - pivot.y) * size.y;
    Vector2 corners[4] = {m({x0, y0}), m({x1, y0}), m({x1, y1}), m({x0, y1})};
    // Edge lengths in pixels, which a rotation does not change, tell the cache how large the
    // sprite appears.
    float drawnW = (corners[1] - corners[0]).magnitude(), drawnH = (corners[3] - corners[0]).magnitude();
    SdlTexture tex = textures_.Get(Resolve(s.sprite.path), drawnW, drawnH);
    if (!tex.texture) return;
    batch_.Quad(tex.texture, corners, kFullUv, ToSdl(s.color));
}

void SdlRenderer::DrawLine(const LineRenderer& line) {
    const int n = line.positionCount();
    // Two points are also what keeps the division by n - 1 below valid.
    if (n < 2) return;
    points_.clear();
    widths_.clear();
    colors_.clear();
    distances_.clear();
    const Transform* t = line.transform();
    float total = 0.f;
    Vector3 previous{};
    for (int i = 0; i < n; ++i) {
        Vector3 p = line.positions[static_cast<size_t>(i)];
        if (!line.useWorldSpace) p = t->TransformPoint(p);
        // Length is measured in the world's xy plane; depth does not count. The total is known
        // only after this pass, so widths and colours need a second one.
        if (i > 0) total += Vector2::Distance(Vector2(p), Vector2(previous));
        distances_.push_back(total);
        previous = p;
        points_.push_back(orthographic_ ? worldToPixel_(Vector2(p)) : WorldToPixel(p.z)(Vector2(p)));
    }
    const float pixelsPerUnit = worldToPixel_.meanScale();
    // Points at x = 0, 1 and 4 get f = 0, 0.25 and 1. If all points coincide the total is 0, and f
    // goes by index instead of dividing by zero.
    for (int i = 0; i < n; ++i) {
        // Width and colour run over the line's length, so unevenly spaced points still blend evenly.
        float f = total > 0.f ? distances_[static_cast<size_t>(i)] / total
                              : static_cast<float>(i) / static_cast<float>(n - 1);
        widths_.push_back(Mathf::LerpUnclamped(line.startWidth, line.endWidth, f) * pixelsPerUnit);
        colors_.push_back(ToSdl(Color::Lerp(line.startColor, line.endColor, f)));
    }
    // The closing segment of a loop is not part of the total: the last point already has f = 1, so
    // that segment leads from the end width and colour back to the start ones.
    batch_.Polyline(points_.data(), widths_.data(), colors_.data(), n, line.loop);
}

void SdlRenderer::DrawTrail(const TrailRenderer& trail) {
    const auto& pts = trail.points();
    const int n = static_cast<int>(pts.size());
    if (n < 2) return;
    points_.clear();
    widths_.clear();
    colors_.clear();
    const float pixelsPerUnit = worldToPixel_.meanScale();
    // With a trail time of 2, a point sampled half a second ago gets f = 0.25. Without a positive
    // time f goes by index, from 1 at the first point to 0 at the last.
    for (int i = 0; i < n; ++i) {
        const TrailRenderer::Point& p = pts[static_cast<size_t>(i)];
        // 0 at the object, 1 where a point is about to expire.
        float f = trail.time > 0.f ? Mathf::Clamp01((now_ - p.time) / trail.time)
                                   : 1.f - static_cast<float>(i) / static_cast<float>(n - 1);
        points_.push_back(orthographic_ ? worldToPixel_(Vector2(p.position))
                                        : WorldToPixel(p.position.z)(Vector2(p.position)));
        widths_.push_back(Mathf::LerpUnclamped(trail.startWidth, trail.endWidth, f) * pixelsPerUnit);
        colors_.push_back(ToSdl(Color::Lerp(trail.startColor, trail.endColor, f)));
    }
    batch_.Polyline(points_.data(), widths_.data(), colors_.data(), n, false);
}

void SdlRenderer::DrawParticles(const ParticleSystem& ps) {
    const auto& particles = ps.particles();
    if (particles.empty()) return;
    const float pixelsPerUnit = worldToPixel_.meanScale();
    float aspect = 1.f;  // height / width of the particle quad
    SDL_Texture* texture = nullptr;
    if (ps.sprite) {
        float largest = 0.f;
        // One texture, requested for the largest particle, serves them all, so the whole effect
        // can stay in one batch.
        for (const auto& p : particles) largest = std::max(largest, p.size);
        // A sprite of unknown width keeps the square shape rather than dividing by zero.
        if (ps.sprite.pixelSize.x > 0.f) aspect = ps.sprite.pixelSize.y / ps.sprite.pixelSize.x;
        float px = largest * pixelsPerUnit;
        texture = textures_.Get(Resolve(ps.sprite.path), px, px * aspect).texture;
        // A missing texture has to stop here, because Quad fills the shape with plain colour when
        // given null.
        if (!texture) return;
    } else {
        texture = SoftDot();
    }
    const Affine& m = worldToPixel_;
    for (const auto& p : particles) {
        // `size` is the width and the height follows the aspect: size 2 with a 64x32 sprite gives
        // half extents 1 and 0.5.
        float hw = p.size * 0.5f, hh = hw * aspect;
        Vector2 corners[4] = {
            p.position + Rotate({-hw, -hh}, p.rotation), p.position + Rotate({hw, -hh}, p.rotation),
            p.position + Rotate({hw, hh}, p.rotation), p.position + Rotate({-hw, hh}, p.rotation)};
        // The corners were turned in world units, y up, and are mapped to pixels last, so the turn
        // keeps its world direction.
        for (Vector2& c : corners) c = m(c);
        batch_.Quad(texture, corners, kFullUv, ToSdl(p.color));
    }
}

// Scales between Screen's size and the real output size, and flips y. With a 1280x720 screen and a
// 2560x1440 output, (100, 700) becomes (200, 40). Screen keeps its sizes at 1 or more, so the
// divisions hold.
Vector2 SdlRenderer::ScreenToOutput(Vector3 screen) const {
    float sx = static_cast<float>(outWidth_) / static_cast<float>(Screen::width());
    float sy = static_cast<float>(outHeight_) / static_cast<float>(Screen::height());
    return {screen.x * sx, (static_cast<float>(Screen::height()) - screen.y) * sy};
}

void SdlRenderer::DrawUi(World& world) {
    // Items are queued in list order, so a later one covers an earlier one.
    UiDrawList::Build(world, uiItems_);
    for (const UiDrawItem& item : uiItems_) {
        ++stats_.uiItems;
        if (item.image) {
            DrawUiImage(item);
        } else if (item.text) {
            DrawUiText(item);
        }
    }
}

void SdlRenderer::DrawUiImage(const UiDrawItem& item) {
    // The draw list's corners run bottom-left, top-left, top-right, bottom-right.
    Vector2 bl = ScreenToOutput(item.corners[0]), tl = ScreenToOutput(item.corners[1]);
    Vector2 tr = ScreenToOutput(item.corners[2]), br = ScreenToOutput(item.corners[3]);
    // Reordered to match the corner order of the texture coordinates below.
    Vector2 corners[4] = {bl, br, tr, tl};
    const Rect& uv = item.uv;
    // The item's uv rectangle has y running up, while v runs down. The lower half of an image, y =
    // 0 and height 0.5, becomes v from 1 at the bottom to 0.5 at the top.
    float u0 = uv.x, u1 = uv.x + uv.width, vBottom = 1.f - uv.y, vTop = 1.f - (uv.y + uv.height);
    Vector2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    // Stays null for an image without a sprite, which Quad then fills with the item's colour.
    SDL_Texture* texture = nullptr;
    if (item.image->sprite) {
        // Raster for the whole sprite as drawn, of which a filled image shows a part.
        float w = (br - bl).magnitude() / std::max(uv.width, 1e-3f);
        float h = (tl - bl).magnitude() / std::max(uv.height, 1e-3f);
        texture = textures_.Get(Resolve(item.image->sprite.path), w, h).texture;
        if (!texture) return;
    }
    batch_.Quad(texture, corners, uvs, ToSdl(item.color));
}

void SdlRenderer::DrawUiText(const UiDrawItem& item) {
    const Text& text = *item.text;
    // The alignment values count through a 3x3 grid row by row from the top left: 5 is column 2,
    // row 1, so right and middle.
    int column = static_cast<int>(text.alignment) % 3;
    int row = static_cast<int>(text.alignment) / 3;
    SdlTextStyle style;
    const int size = text.fittedFontSize();
    style.pixelSize = static_cast<int>(std::lround(static_cast<float>(size) * item.pixelScale));
    if (style.pixelSize < 1) return;
    style.wrapWidth = text.layoutWrapWidth() * item.pixelScale;
    style.align = column == 0 ? SdlTextAlign::Left : column == 1 ? SdlTextAlign::Center : SdlTextAlign::Right;
    style.bold = text.bold();
    style.italic = text.italic();
    // Colour is not part of the request: it tints the quad below, so fading or recolouring a label
    // needs no new raster.
    SdlTexture tex = texts_.Get(SlotOf(text), text.text, style);
    if (!tex.texture) return;

    // Labels are rasterised in screen pixels; place the block at its alignment point inside the laid-out
    // rectangle rather than stretch it, so hinting differences never blur the glyphs.
    Vector2 bl = ScreenToOutput(item.corners[0]), tl = ScreenToOutput(item.corners[1]);
    Vector2 br = ScreenToOutput(item.corners[3]);
    // Unit vectors along the rectangle's edges make the label follow its rotation. An empty
    // rectangle has no direction and would divide by zero, so it is skipped.
    Vector2 right = br - bl, up = tl - bl;
    float rw = right.magnitude(), rh = up.magnitude();
    if (rw <= 0.f || rh <= 0.f) return;
    right = right / rw;
    up = up / rh;
    float tw =
        static_cast<float>(tex.width) * static_cast<float>(outWidth_) / static_cast<float>(Screen::width());
    float th = static_cast<float>(tex.height) * static_cast<float>(outHeight_) /
               static_cast<float>(Screen::height());
    // The alignment becomes a share of the free space: right and middle give ax = 1 and ay = 0.5,
    // so an 80x20 label in a 200x50 box moves 120 right and 15 up. A label larger than its box
    // gets a negative shift and sticks out, evenly on both sides when centred.
    float ax = 0.5f * static_cast<float>(column), ay = 1.f - 0.5f * static_cast<float>(row);
    Vector2 origin = bl + right * (ax * (rw - tw)) + up * (ay * (rh - th));
    Vector2 corners[4] = {origin, origin + right * tw, origin + right * tw + up * th, origin + up * th};
    // Queued before the label so that it lies beneath it, and with the same texture, so the batch
    // is not broken.
    if (text.shadowColor.a > 0.f) {
        // `up` already points up on screen, so the canvas-unit distance maps straight onto it.
        float px = item.pixelScale * static_cast<float>(outWidth_) / static_cast<float>(Screen::width());
        Vector2 shift = right * (text.shadowDistance.x * px) + up * (text.shadowDistance.y * px);
        Vector2 shadow[4] = {corners[0] + shift, corners[1] + shift, corners[2] + shift, corners[3] + shift};
        Color c = text.shadowColor;
        // The shadow fades together with its label.
        c.a *= item.color.a;
        batch_.Quad(tex.texture, shadow, kFullUv, ToSdl(c));
    }
    batch_.Quad(tex.texture, corners, kFullUv, ToSdl(item.color));
}

// A white disc that fades out to its rim: the look of a particle without a sprite.
SDL_Texture* SdlRenderer::SoftDot() {
    // Made on first use and kept. After a failure it stays null, so the next call tries again.
    if (softDot_) return softDot_;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kSoftDotSize, kSoftDotSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const float r = kSoftDotSize * 0.5f;
    for (int y = 0; y < kSoftDotSize; ++y) {
        // Rows are stepped by the pitch in bytes, which may be larger than the visible width.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kSoftDotSize; ++x) {
            // Distances are taken at pixel centres, in units of the radius, so the disc is
            // symmetric. Corner pixels lie beyond 1 and clamp to transparent.
            float dx = (static_cast<float>(x) + 0.5f - r) / r, dy = (static_cast<float>(y) + 0.5f - r) / r;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = Mathf::Clamp01(1.f - d);
            // Eases the fade at both ends: 0.5 stays 0.5 while 0.25 drops to about 0.16.
            a = a * a * (3.f - 2.f * a);
            // Transparent pixels stay white too, so linear filtering does not blend a dark fringe
            // into the rim.
            row[x] = (static_cast<Uint32>(std::lround(a * 255.f)) << 24) | 0x00FFFFFFu;
        }
    }
    softDot_ = SDL_CreateTextureFromSurface(target_, s);
    if (softDot_) {
        SDL_SetTextureBlendMode(softDot_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(softDot_, SDL_ScaleModeLinear);
    }
    // The batch keeps a pointer to the surface, so it must live as long as the texture. Otherwise
    // the surface can go at once, since the texture has its own copy of the pixels.
    if (softDot_ && drawsDirectly_) {
        // Drawn straight into the surface like the art: no rotated copy per particle.
        softDotPixels_ = s;
        batch_.AddPixels(softDot_, softDotPixels_);
    } else {
        SDL_FreeSurface(s);
    }
    return softDot_;
}

}  // namespace vs
