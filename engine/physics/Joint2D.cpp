/*
 * Registers a joint component with the joints service while it is enabled and works out the anchor
 * frames its Box2D joint is built from. The service calls TryCreate, which gathers both bodies,
 * converts the anchors and hands them to the subclass's Build. A false result leaves joint_ null,
 * so the service can try again.
 */
#include "engine/physics/Joint2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace vs {

namespace {

Vector2 Xy(Vector3 v) { return {v.x, v.y}; }

// A world point in the frame of a body posed like `t` (Box2D frames carry no scale).
Vector2 InBodyFrame(const Transform& t, Vector2 world) {
    // Takes off the position first, then the turn: for a body at (2, 0) rotated by 90 degrees, the
    // world point (2, 1) becomes (0, 1) and then (1, 0).
    return Rotate(world - Xy(t.position()), -t.rotation());
}

}  // namespace

Rigidbody2D* Joint2D::attachedRigidbody() const { return gameObject()->GetComponent<Rigidbody2D>(); }

Vector2 Joint2D::WorldAnchor() const { return Xy(transform()->TransformPoint({anchor.x, anchor.y, 0.f})); }

Vector2 Joint2D::WorldConnectedAnchor() const {
    if (!connectedBody) return connectedAnchor;
    return Xy(connectedBody->transform()->TransformPoint({connectedAnchor.x, connectedAnchor.y, 0.f}));
}

void Joint2D::OnEnable() {
    service_ = world().GetService<Joints2D>();
    if (service_) service_->Add(this);
}

void Joint2D::OnDisable() {
    DestroyJoint();
    if (service_) service_->Remove(this);
}

bool Joint2D::TryCreate(Joints2D& service) {
    Rigidbody2D* own = attachedRigidbody();
    if (!own || !own->body()) return false;
    Rigidbody2D* other = connectedBody.get();
    if (other == own) return false;  // refused by the service, which logs it
    b2Body* otherBody = other ? other->body() : service.Anchor();
    if (!otherBody) return false;

    Frames f{};
    f.own = own->body();
    f.other = otherBody;
    const Transform& ownT = *transform();
    f.ownWorld = WorldAnchor();
    f.ownLocal = InBodyFrame(ownT, f.ownWorld);
    if (other) {
        const Transform& otherT = *other->transform();
        if (autoConfigureConnectedAnchor) {
            // Stored in the other object's scaled local units, which WorldConnectedAnchor turns
            // back into the same world point. It is overwritten each time the joint is made again,
            // so the pin follows the anchor's current place.
            connectedAnchor = Xy(otherT.InverseTransformPoint({f.ownWorld.x, f.ownWorld.y, 0.f}));
        }
        f.otherWorld = WorldConnectedAnchor();
        f.otherLocal = InBodyFrame(otherT, f.otherWorld);
        f.referenceAngle = (ownT.rotation() - otherT.rotation()) * Mathf::Deg2Rad;
    } else {
        if (autoConfigureConnectedAnchor) connectedAnchor = f.ownWorld;
        f.otherWorld = connectedAnchor;
        f.otherLocal = connectedAnchor;  // the fixed body sits at the origin, unrotated
        f.referenceAngle = ownT.rotation() * Mathf::Deg2Rad;
    }
    Physics2D* physics = service.physics();
    if (!physics) return false;
    joint_ = Build(physics->box2d(), f);
    // Lets the destruction listener get from a Box2D joint to its component and clear joint_ when
    // a body takes the joint along.
    if (joint_) joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    return joint_ != nullptr;
}

void Joint2D::DestroyJoint() {
    if (!joint_) return;
    // Box2D does not call the destruction listener for a joint destroyed directly, so joint_ is
    // cleared by hand below.
    if (Physics2D* physics = service_ ? service_->physics() : nullptr) physics->box2d().DestroyJoint(joint_);
    joint_ = nullptr;
}

}  // namespace vs
