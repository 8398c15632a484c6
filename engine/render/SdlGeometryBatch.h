#pragma once

#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace vs {

class SdlTextureCache;

// Collects triangles that share a texture and draws them with one SDL_RenderGeometry call: a run of sprites
// of one atlas, every particle of an effect, a line's quads. A change of texture (or Flush) draws what is
// queued. Positions are output pixels (y down), colours are per vertex, so tints never break a batch.
//
// SDL's software renderer maps textured triangles wrongly (one triangle of a quad shows a sheared image) and
// can crash on some index orders, so there a textured quad is rasterised by our own code straight into the
// target surface when the owner gave one (SetSoftwareTarget), else drawn as a rotated, possibly mirrored
// rectangle copy (SDL_RenderCopyExF, a temporary rotated surface per call), in order with the queued
// triangles. A sheared quad (a rotated child of a
// non-uniformly scaled parent) then keeps its area and orientation but not its shear. Untextured triangles
// (lines, trails, plain fills) are filled by our own code too when there is a target surface, else drawn as
// geometry.
//
// Reuses its buffers from frame to frame: after the first frames queuing allocates nothing. Owned by the
// renderer's owner; the SDL_Renderer must outlive it. Main thread only.
class SdlGeometryBatch final {
  public:
    explicit SdlGeometryBatch(SDL_Renderer* renderer);

    // Sets the output size used to skip quads wholly outside it (0 x 0: never skip).
    void SetViewport(int width, int height) {
        viewWidth_ = static_cast<float>(width);
        viewHeight_ = static_cast<float>(height);
    }

    // A quad with corners in order (for a sprite: bottom-left, bottom-right, top-right, top-left) and their
    // texture coordinates. A null texture fills with the colour.
    void Quad(SDL_Texture* texture, const Vector2 (&corners)[4], const Vector2 (&uv)[4], SDL_Color color);
    // A polyline `width` pixels thick at each point, mitred at the joins (a sharp turn is bevelled at twice
    // the half width, never a spike), coloured per point; `loop` joins the last point to the first.
    // Repeated points are skipped. Untextured.
    void Polyline(const Vector2* points, const float* widths, const SDL_Color* colors, int count, bool loop);

    // Draws what is queued.
    void Flush();

    // With a software renderer drawing into `target`: textured quads whose texture `pixels` knows, and
    // untextured triangles, are rasterised straight into the surface (see DrawSoftwareQuad and
    // DrawSoftwareTriangles), in order with everything else.
    void SetSoftwareTarget(SDL_Surface* target, const SdlTextureCache* pixels) {
        softwareTarget_ = target;
        pixelSource_ = pixels;
    }

    // Pixels of a texture made outside `pixels` (owned by the caller, kept while the texture lives), for the
    // same direct drawing.
    void AddPixels(SDL_Texture* texture, const SDL_Surface* surface) {
        extraPixels_.push_back({texture, surface});
    }

    // Geometry calls made since the last ResetStats (a measure of batching).
    int drawCalls() const { return drawCalls_; }
    int quads() const { return quads_; }
    void ResetStats() {
        drawCalls_ = 0;
        quads_ = 0;
    }

  private:
    void Use(SDL_Texture* texture);
    bool FillSoftware();
    bool Offscreen(const Vector2 (&corners)[4]) const;
    void CopyQuad(SDL_Texture* texture, const Vector2 (&corners)[4], const Vector2 (&uv)[4], SDL_Color color);
    const SDL_Surface* PixelsOf(SDL_Texture* texture) const;

    SDL_Renderer* renderer_;
    bool copyTextures_ = false;  // the software renderer: textured quads as rectangle copies
    SDL_Surface* softwareTarget_ = nullptr;
    const SdlTextureCache* pixelSource_ = nullptr;
    std::vector<std::pair<SDL_Texture*, const SDL_Surface*>> extraPixels_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vector2> linePoints_;
    std::vector<float> lineWidths_;
    std::vector<SDL_Color> lineColors_;
    float viewWidth_ = 0.f;
    float viewHeight_ = 0.f;
    int drawCalls_ = 0;
    int quads_ = 0;
};

}  // namespace vs
