/*
 * Registers the two joint types with their scene fields and the functions that read them.
 * AddJointType sets up what both joints share, and RegisterJointTypes adds the fields of each.
 * Plain flags go through TypeBuilder, while numbers, points and the body reference use custom
 * readers. These readers parse into a local value, check it and only then assign it, so a refused
 * value leaves the joint as it was.
 */
#include "engine/physics/RegisterJointTypes.h"

#include <cmath>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace vs {

namespace {

// Far beyond any level, and small enough that Box2D's arithmetic on it stays finite.
constexpr float kMaxLength = 1e5f;
constexpr float kMaxAngle = 1e6f;          // degrees, for limits and motor speeds
constexpr float kMaxTorque = 1e9f;

// The finite test comes first because the bounds may be the only other guard; both ends of the
// range are allowed.
bool InRange(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

// `out` is written only after the range check. A failed codec read returns at once, and a range
// failure is reported here, prefixed with `key` when one is given.
bool ReadChecked(const nlohmann::json& j, float& out, float lo, float hi, LoadContext& ctx,
                 const std::string& key = {}) {
    float v = 0.f;
    if (!FieldCodec<float>::Read(j, v, ctx)) return false;
    if (!InRange(v, lo, hi)) {
        ctx.Fail((key.empty() ? "" : key + ": ") + "expected a number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " +
                 DescribeJson(j));
        return false;
    }
    out = v;
    return true;
}

bool ReadPoint(const nlohmann::json& j, Vector2& out, LoadContext& ctx) {
    Vector2 v;
    if (!FieldCodec<Vector2>::Read(j, v, ctx)) return false;
    if (!InRange(v.x, -kMaxLength, kMaxLength) || !InRange(v.y, -kMaxLength, kMaxLength)) {
        ctx.Fail("expected a point within " + std::to_string(kMaxLength) + " of the origin, got " +
                 DescribeJson(j));
        return false;
    }
    out = v;
    return true;
}

// {"key": number, ...} with only the named keys, each range-checked.
struct NumberKey {
    // The name must match the JSON key exactly. The target has to outlive the ReadNumbers call,
    // and both bounds are inclusive.
    const char* name;
    float* target;
    float lo, hi;
};

// Keys that are absent leave their targets alone, so callers preload these with the current
// values. Targets are written one by one: if the second key fails, the first has already changed,
// which is why callers pass fields of a local copy.
template <size_t N>
bool ReadNumbers(const nlohmann::json& j, const NumberKey (&keys)[N], LoadContext& ctx) {
    std::string expected;
    for (const NumberKey& k : keys) expected += std::string(expected.empty() ? "" : ", ") + k.name;
    if (!j.is_object()) {
        ctx.Fail("expected an object with " + expected + ", got " + DescribeJson(j));
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const NumberKey* key = nullptr;
        for (const NumberKey& k : keys) {
            if (it.key() == k.name) key = &k;
        }
        // An unknown key is an error rather than ignored, so a misspelt name does not pass as a
        // missing one. The echoed key is cut to 40 characters.
        if (!key) {
            ctx.Fail("unknown field \"" + it.key().substr(0, 40) + "\" (expected " + expected + ")");
            return false;
        }
        if (!ReadChecked(it.value(), *key->target, key->lo, key->hi, ctx, key->name)) return false;
    }
    return true;
}

template <class T>
using Reader = std::function<bool(T&, const nlohmann::json&, LoadContext&)>;

// Wraps a typed reader in the Component signature the registry stores. The static_cast has no
// runtime check, so the reader must only be run on a component of type T.
template <class T>
void AddField(TypeInfo& info, const char* name, Reader<T> read) {
    info.fields.push_back({name, [read](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                               return read(static_cast<T&>(c), j, ctx);
                           }});
}

template <class T>
TypeInfo& AddJointType(const char* name) {
    TypeInfo& info = TypeRegistry::Instance().Add(
        {name, std::type_index(typeid(T)), [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
         [](GameObject& go) -> Component* { return go.GetComponent<T>(); }, {}, {}});
    AddField<T>(info, "connectedBody", [](T& joint, const nlohmann::json& j, LoadContext& ctx) {
        Ref<Rigidbody2D> body;
        if (!FieldCodec<Ref<Rigidbody2D>>::Read(j, body, ctx)) return false;
        // The reference is compared by game object, so a body on the joint's own object is
        // refused. An empty reference passes and clears connectedBody.
        if (body && body->gameObject() == joint.gameObject()) {
            ctx.Fail("a joint cannot connect its object's body to itself");
            return false;
        }
        joint.connectedBody = body;
        return true;
    });
    AddField<T>(info, "anchor", [](T& joint, const nlohmann::json& j, LoadContext& ctx) {
        return ReadPoint(j, joint.anchor, ctx);
    });
    AddField<T>(info, "connectedAnchor", [](T& joint, const nlohmann::json& j, LoadContext& ctx) {
        return ReadPoint(j, joint.connectedAnchor, ctx);
    });
    TypeBuilder<T>(info)
        .Field("autoConfigureConnectedAnchor", &T::autoConfigureConnectedAnchor)
        .Field("enableCollision", &T::enableCollision);
    return info;
}

}  // namespace

void RegisterJointTypes() {
    TypeInfo& hinge = AddJointType<HingeJoint2D>("HingeJoint2D");
    TypeBuilder<HingeJoint2D>(hinge).Field("useMotor", &HingeJoint2D::useMotor).Field("useLimits",
                                                                                    &HingeJoint2D::useLimits);
    AddField<HingeJoint2D>(hinge, "motor", [](HingeJoint2D& h, const nlohmann::json& j, LoadContext& ctx) {
        // Starting from the joint's current motor lets a scene give only one of the two numbers
        // and keep the other.
        JointMotor2D m = h.motor;
        const NumberKey keys[] = {{"motorSpeed", &m.motorSpeed, -kMaxAngle, kMaxAngle},
                                  {"maxMotorTorque", &m.maxMotorTorque, 0.f, kMaxTorque}};
        if (!ReadNumbers(j, keys, ctx)) return false;
        h.motor = m;
        return true;
    });
    AddField<HingeJoint2D>(hinge, "limits", [](HingeJoint2D& h, const nlohmann::json& j, LoadContext& ctx) {
        JointAngleLimits2D l = h.limits;
        const NumberKey keys[] = {{"min", &l.min, -kMaxAngle, kMaxAngle}, {"max", &l.max, -kMaxAngle, kMaxAngle}};
        if (!ReadNumbers(j, keys, ctx)) return false;
        // Checked on the merged result, not on the keys given: if max is 5, an object with only
        // min 10 is refused. Equal values pass.
        if (l.min > l.max) {
            ctx.Fail("limits: min must not be above max, got " + DescribeJson(j));
            return false;
        }
        h.limits = l;
        return true;
    });

    TypeInfo& distance = AddJointType<DistanceJoint2D>("DistanceJoint2D");
    TypeBuilder<DistanceJoint2D>(distance)
        .Field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance)
        .Field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly);
    AddField<DistanceJoint2D>(distance, "distance",
                              [](DistanceJoint2D& d, const nlohmann::json& j, LoadContext& ctx) {
                                  return ReadChecked(j, d.distance, 0.f, kMaxLength, ctx);
                              });
}

}  // namespace vs
