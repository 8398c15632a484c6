#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameTarget.h"

namespace vs {

// Draws one sprite centred on its pivot at the object's transform, tinted by `color` (alpha included).
//
// What a backend draws, in the object's local frame: the quad of DrawSize() around the sprite's pivot,
// mirrored by flipX/flipY, then moved by drawOffset, turned by drawRotation and scaled by drawScale
// (a draw-only pose that animators key so that bodies and colliders are never rescaled), then the
// object's world transform.
class SpriteRenderer final : public Renderer, public SpriteFrameTarget {
  public:
    Sprite sprite;
    Color color{1.f, 1.f, 1.f, 1.f};
    bool flipX = false;
    bool flipY = false;
    // Overrides the sprite's natural size (local units) when both components are above 0.
    Vector2 size{};

    Vector2 drawOffset{};
    Vector2 drawScale{1.f, 1.f};
    float drawRotation = 0.f;  // degrees, counter-clockwise

    // Local size of the quad before the object's scale: `size` if set, else the sprite's natural size.
    Vector2 DrawSize() const;
    // World size of the quad (DrawSize scaled by drawScale and the object's world scale).
    Vector2 WorldSize() const;

    void ShowSpriteFrame(const Sprite& frame) override { sprite = frame; }
};

}  // namespace vs
