#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

// Internal to engine/physics: what the collider classes share to build their Box2D shapes.
namespace vs {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Smallest half-extent or radius a shape gets: Box2D rejects degenerate shapes, and objects are often
// scaled up from zero when they appear.
inline constexpr float kMinShapeExtent = b2_linearSlop;

// Maps a collider's local points (offset included) into the frame of the body that carries it: scale by the
// collider object's world scale, rotate by its angle relative to the body, move to its place on the body.
struct ShapeFrame {
    b2Vec2 origin{0.f, 0.f};
    float angle = 0.f;  // radians
    Vector2 scale{1.f, 1.f};

    b2Vec2 Map(Vector2 local) const {
        b2Vec2 scaled{local.x * scale.x, local.y * scale.y};
        return origin + b2Mul(b2Rot(angle), scaled);
    }
    float LengthScale() const { return std::max(std::fabs(scale.x), std::fabs(scale.y)); }
};

// Storage for the one shape a collider builds.
struct ShapeBuffer {
    b2CircleShape circle;
    b2PolygonShape polygon;
};

}  // namespace vs
