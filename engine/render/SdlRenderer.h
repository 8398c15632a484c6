#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SdlGeometryBatch.h"
#include "engine/render/SdlTextureCache.h"
#include "engine/ui/SdlFontSet.h"
#include "engine/ui/SdlTextCache.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiDrawList.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace vs {

class Camera;
class LineRenderer;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class TrailRenderer;
class World;

// What one Draw did, for tests and benchmarks.
struct SdlRenderStats {
    int renderers = 0;  // world renderers drawn
    int uiItems = 0;
    int drawCalls = 0;  // geometry calls after batching
    int quads = 0;
};

// Draws a World into an SDL renderer (a window's or an offscreen surface's): the main camera's view of every
// enabled renderer on an active object (sprites, lines, trails, particles) back to front by sorting layer,
// sortingOrder and enable order, then the interface of every root canvas on top.
//
// It is not a WorldService: its owner calls Draw after World::Frame (frame step 11) and presents, so worlds
// without a window carry no drawing at all (see SdlApp). Without a main camera only the interface is drawn
// over the clear colour.
//
// Mapping: world points go through Camera::WorldToViewportPoint, so the output shows exactly what the camera
// reports (orthographic size = half the output's height in world units); interface items are in Screen
// pixels and are scaled to the output when it differs from Screen's size.
//
// Sprites, lines, trails and particles are triangles (SDL_RenderGeometry), so rotation, mirroring and
// non-uniform scale under a rotated parent all come out right; consecutive draws of one texture go out in
// one call. Buffers are kept from frame to frame.
//
// Owns its texture and text caches (destroy it before the SDL_Renderer); shares its fonts with the text
// measurer. Main thread only.
class SdlRenderer final {
  public:
    // `softwareSurface`: the surface a software `target` draws into (an offscreen one), so that sprites are
    // rasterised straight into it; null for any other renderer.
    explicit SdlRenderer(SDL_Renderer* target, SDL_Surface* softwareSurface = nullptr);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to the main camera's background colour and draws the frame; does not present.
    void Draw(World& world);

    const SdlRenderStats& stats() const { return stats_; }
    SdlTextureCache& textures() { return textures_; }
    SdlTextCache& texts() { return texts_; }
    const std::shared_ptr<SdlFontSet>& fonts() const { return fonts_; }

  private:
    std::vector<UiDrawItem> uiItems_;  // kept across frames so drawing the interface allocates nothing

    // A 2D affine map: out = (a x + b y + tx, c x + d y + ty).
    struct Affine {
        float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;
        Vector2 operator()(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
        Affine operator*(const Affine& o) const;
        // Length of the image of a unit vector (the scale along an axis-independent direction, for widths).
        float meanScale() const;
    };
    struct SortKey {
        int layer;
        int order;
        uint64_t sequence;
        Renderer* renderer;
    };

    bool PrepareCamera(World& world);
    Affine WorldToPixel(float z) const;
    const std::string& Resolve(const std::string& relative);
    void DrawRenderer(Renderer* renderer);
    void DrawSprite(const SpriteRenderer& sprite);
    void DrawLine(const LineRenderer& line);
    void DrawTrail(const TrailRenderer& trail);
    void DrawParticles(const ParticleSystem& particles);
    void DrawUi(World& world);
    void DrawUiImage(const UiDrawItem& item);
    void DrawUiText(const UiDrawItem& item);
    Vector2 ScreenToOutput(Vector3 screen) const;
    SDL_Texture* SoftDot();

    SDL_Renderer* target_;
    std::shared_ptr<SdlFontSet> fonts_;
    SdlTextureCache textures_;
    SdlTextCache texts_;
    SdlGeometryBatch batch_;
    SdlRenderStats stats_;
    SDL_Texture* softDot_ = nullptr;
    SDL_Surface* softDotPixels_ = nullptr;  // kept for direct drawing only
    bool drawsDirectly_ = false;            // sprites are rasterised straight into a software surface

    int outWidth_ = 0;
    int outHeight_ = 0;
    const Camera* camera_ = nullptr;
    bool orthographic_ = true;
    Affine worldToPixel_;
    float now_ = 0.f;
    std::string assetRoot_;
    std::unordered_map<std::string, std::string> resolved_;

    std::vector<SortKey> keys_;
    std::vector<Vector2> points_;
    std::vector<float> widths_;
    std::vector<SDL_Color> colors_;
    std::vector<float> distances_;
};

}  // namespace vs
