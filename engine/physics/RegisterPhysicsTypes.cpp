#include "engine/physics/RegisterPhysicsTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RegisterJointTypes.h"
#include "engine/physics/Rigidbody2D.h"

namespace vs {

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
        PhysicsMaterial2D material;
        for (auto it = j.begin(); it != j.end(); ++it) {
            float* target = it.key() == "friction"     ? &material.friction
                            : it.key() == "bounciness" ? &material.bounciness
                                                       : nullptr;
            if (!target) {
                ctx.Fail("unknown material field \"" + it.key() + "\" (expected friction, bounciness)");
                return false;
            }
            if (!FieldCodec<float>::Read(it.value(), *target, ctx)) return false;
        }
        out = material;
        return true;
    }
};

namespace {

template <class T>
TypeBuilder<T>& ColliderFields(TypeBuilder<T>& builder) {
    return builder.Setter("isTrigger", &Collider2D::SetIsTrigger)
        .Setter("offset", &Collider2D::SetOffset)
        .Setter("sharedMaterial", &Collider2D::SetSharedMaterial);
}

}  // namespace

void RegisterPhysicsTypes() {
    auto& registry = TypeRegistry::Instance();
    registry.Register<Rigidbody2D>("Rigidbody2D")
        .Setter("bodyType", &Rigidbody2D::SetBodyType)
        .Setter("isKinematic", &Rigidbody2D::SetIsKinematic)
        .Setter("mass", &Rigidbody2D::SetMass)
        .Setter("gravityScale", &Rigidbody2D::SetGravityScale)
        .Setter("linearDrag", &Rigidbody2D::SetLinearDrag)
        .Setter("angularDrag", &Rigidbody2D::SetAngularDrag)
        .Setter("freezeRotation", &Rigidbody2D::SetFreezeRotation)
        .Setter("bullet", &Rigidbody2D::SetBullet)
        .Setter("simulated", &Rigidbody2D::SetSimulated)
        .Setter("velocity", &Rigidbody2D::SetVelocity)
        .Setter("angularVelocity", &Rigidbody2D::SetAngularVelocity)
        .Op("WakeUp", &Rigidbody2D::WakeUp)
        .Op("Sleep", &Rigidbody2D::Sleep);

    auto circle = registry.Register<CircleCollider2D>("CircleCollider2D");
    ColliderFields(circle).Setter("radius", &CircleCollider2D::SetRadius);
    auto box = registry.Register<BoxCollider2D>("BoxCollider2D");
    ColliderFields(box).Setter("size", &BoxCollider2D::SetSize);
    auto polygon = registry.Register<PolygonCollider2D>("PolygonCollider2D");
    ColliderFields(polygon).Setter("points", &PolygonCollider2D::SetPoints);
    RegisterJointTypes();
}

}  // namespace vs
