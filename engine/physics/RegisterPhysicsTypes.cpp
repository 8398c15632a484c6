/*
 * Registers the rigidbody and collider types, pairing setters with checks that run on scene
 * values. A check returns an empty string to accept a value, or the text of the complaint. Within
 * and Extent supply most of these texts, and ColliderFields adds the fields that the three
 * collider types share. Materials have their own codec, which checks while it reads. The joints
 * are registered last, through RegisterJointTypes.
 */
#include "engine/physics/RegisterPhysicsTypes.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RegisterJointTypes.h"
#include "engine/physics/Rigidbody2D.h"

namespace vs {

namespace {
// Applied to each axis separately, so a point at (10000, 10000) still passes.
constexpr float kMaxExtent = 10000.f;  // metres: radii, box sides, outline points, offsets
constexpr float kMaxMass = 1e6f;       // kg
constexpr float kMaxDrag = 1e6f;
constexpr float kMaxScale = 1000.f;  // gravity scale
constexpr float kMaxSpeed = 10000.f;  // m/s per axis
constexpr float kMaxSpin = 1e6f;      // degrees per second
constexpr float kMaxMaterial = 100.f;
// Limits the input outline, not the corners of the finished shape.
constexpr size_t kMaxPolygonPoints = 256;
}  // namespace

VS_ENUM_NAMES(RigidbodyType2D, {{"Dynamic", RigidbodyType2D::Dynamic},
                                {"Kinematic", RigidbodyType2D::Kinematic},
                                {"Static", RigidbodyType2D::Static}});

// A material is written in place: {"friction": 0.2, "bounciness": 0.5}; a missing key keeps its default.
template <>
struct FieldCodec<PhysicsMaterial2D> {
    static bool Read(const nlohmann::json& j, PhysicsMaterial2D& out, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Fail("expected {\"friction\": f, \"bounciness\": b}, got " + DescribeJson(j));
            return false;
        }
        // Built from the defaults and not from `out`, so a key left out resets to its default
        // instead of keeping an earlier value. `out` is assigned only when the whole object has
        // been read.
        PhysicsMaterial2D material;
        for (auto it = j.begin(); it != j.end(); ++it) {
            float* target = it.key() == "friction"     ? &material.friction
                            : it.key() == "bounciness" ? &material.bounciness
                                                       : nullptr;
            if (!target) {
                ctx.Fail("unknown material field \"" + ClipForMessage(it.key()) +
                         "\" (expected friction, bounciness)");
                return false;
            }
            if (!FieldCodec<float>::Read(it.value(), *target, ctx)) return false;
            // Box2D mixes frictions by a square root: a negative one turns every contact into NaN.
            if (*target < 0.f || *target > kMaxMaterial) {
                // The bounds are spelled out in this text, so it has to change together with
                // kMaxMaterial.
                ctx.Fail(it.key() + " must lie between 0 and 100, got " + DescribeJson(it.value()));
                return false;
            }
        }
        out = material;
        return true;
    }
};

namespace {

// What a scene file may give the physics: Box2D asserts on non-finite values, negative damping and on
// masses and sizes that overflow its arithmetic, so such values are refused at load with the field's name.
std::string Within(float value, float low, float high, bool lowIncluded, const char* what) {
    // `lowIncluded` tells a range such as drag, where 0 is fine, from one such as mass, where 0 is
    // refused. The upper bound is always allowed.
    bool ok = std::isfinite(value) && value <= high && (lowIncluded ? value >= low : value > low);
    if (ok) return {};
    char text[160];
    // For a mass of 0 this gives "a mass must be above 0 and at most 1e+06".
    std::snprintf(text, sizeof text, "%s must be %s %g and at most %g", what,
                  lowIncluded ? "at least" : "above", static_cast<double>(low), static_cast<double>(high));
    return text;
}

std::string Extent(Vector2 v, const char* what) {
    for (float c : {v.x, v.y}) {
        // Finiteness is tested on its own because a NaN compares false with any limit and would
        // pass the second test.
        if (!std::isfinite(c) || std::fabs(c) > kMaxExtent) {
            return std::string(what) + " must lie between -10000 and 10000 m";
        }
    }
    return {};
}

// The setters belong to the Collider2D base, so one template serves each collider type. Returning
// the builder lets the caller chain its own fields after these.
template <class T>
TypeBuilder<T>& ColliderFields(TypeBuilder<T>& builder) {
    return builder.Setter("isTrigger", &Collider2D::SetIsTrigger)
        .Setter("offset", &Collider2D::SetOffset, [](Vector2 v) { return Extent(v, "an offset"); })
        .Setter("sharedMaterial", &Collider2D::SetSharedMaterial);
}

}  // namespace

void RegisterPhysicsTypes() {
    auto& registry = TypeRegistry::Instance();
    // bodyType and isKinematic both end in SetBodyType, so the one applied later decides. A mass
    // above 0 but below 0.0001, say 0.00001, passes the check here and is then raised to 0.0001 by
    // SetMass.
    registry.Register<Rigidbody2D>("Rigidbody2D")
        .Setter("bodyType", &Rigidbody2D::SetBodyType)
        .Setter("isKinematic", &Rigidbody2D::SetIsKinematic)
        .Setter("mass", &Rigidbody2D::SetMass, [](float m) { return Within(m, 0.f, kMaxMass, false, "a mass"); })
        .Setter("gravityScale", &Rigidbody2D::SetGravityScale,
                [](float g) { return Within(g, -kMaxScale, kMaxScale, true, "a gravity scale"); })
        .Setter("linearDrag", &Rigidbody2D::SetLinearDrag,
                [](float d) { return Within(d, 0.f, kMaxDrag, true, "a drag"); })
        .Setter("angularDrag", &Rigidbody2D::SetAngularDrag,
                [](float d) { return Within(d, 0.f, kMaxDrag, true, "a drag"); })
        .Setter("freezeRotation", &Rigidbody2D::SetFreezeRotation)
        .Setter("bullet", &Rigidbody2D::SetBullet)
        .Setter("simulated", &Rigidbody2D::SetSimulated)
        .Setter("velocity", &Rigidbody2D::SetVelocity,
                [](Vector2 v) {
                    // Limits each axis, not the length: (10000, 10000) is accepted although its
                    // speed is about 14142 m/s.
                    bool ok = std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) <= kMaxSpeed &&
                              std::fabs(v.y) <= kMaxSpeed;
                    return ok ? std::string() : "a velocity must lie between -10000 and 10000 m/s";
                })
        .Setter("angularVelocity", &Rigidbody2D::SetAngularVelocity,
                [](float w) { return Within(w, -kMaxSpin, kMaxSpin, true, "an angular velocity"); })
        .Op("WakeUp", &Rigidbody2D::WakeUp)
        .Op("Sleep", &Rigidbody2D::Sleep);

    // The builder needs a name because ColliderFields takes a non-const reference, which cannot
    // bind to a temporary.
    auto circle = registry.Register<CircleCollider2D>("CircleCollider2D");
    ColliderFields(circle).Setter("radius", &CircleCollider2D::SetRadius,
                                  [](float r) { return Within(r, 0.f, kMaxExtent, false, "a radius"); });
    auto box = registry.Register<BoxCollider2D>("BoxCollider2D");
    ColliderFields(box).Setter("size", &BoxCollider2D::SetSize, [](Vector2 size) {
        // Reports the width first; the height is looked at only when the width is fine.
        std::string why = Within(size.x, 0.f, kMaxExtent, false, "a width");
        return why.empty() ? Within(size.y, 0.f, kMaxExtent, false, "a height") : why;
    });
    auto polygon = registry.Register<PolygonCollider2D>("PolygonCollider2D");
    ColliderFields(polygon).Setter("points", &PolygonCollider2D::SetPoints, [](const std::vector<Vector2>& points) {
        // The outline is simplified to Box2D's 8 corners in quadratic time: keep the input small.
        if (points.size() > kMaxPolygonPoints) return std::string("an outline has at most 256 points");
        // Stops at the first bad point. An empty or collinear outline is not refused here, because
        // PolygonCollider2D falls back to a small box when it builds the shape.
        for (const Vector2& p : points) {
            if (std::string why = Extent(p, "a point"); !why.empty()) return why;
        }
        return std::string();
    });
    RegisterJointTypes();
}

}  // namespace vs
