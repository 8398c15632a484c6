#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2Body;
class b2Joint;
class b2World;

namespace vs {

class Joints2D;
class Rigidbody2D;

// A Box2D joint between the Rigidbody2D on this object and `connectedBody` (or a fixed point of the world
// when there is none). The joints service makes the Box2D joint at the start of the first fixed step in
// which both bodies exist, and again after either comes back from being switched off; it goes with either
// body (Box2D removes it with them). When the connected body is destroyed, the joint component removes
// itself, so the freed body never stays pinned to a point in the air.
//
// Settings are read when the Box2D joint is made; change them before the first step. Anchors are in each
// object's local units (scale applied); with no connected body, connectedAnchor is a world point.
class Joint2D : public Component {
  public:
    Ref<Rigidbody2D> connectedBody;
    Vector2 anchor;
    Vector2 connectedAnchor;
    // Puts connectedAnchor where the anchor is when the joint is made.
    bool autoConfigureConnectedAnchor = true;
    // Whether the two bodies still collide with each other.
    bool enableCollision = false;

    // The Box2D joint, owned by Box2D; null until it is made and after it went with a body.
    b2Joint* joint() const { return joint_; }
    Rigidbody2D* attachedRigidbody() const;
    // The anchors in world units (the current poses of the bodies).
    Vector2 WorldAnchor() const;
    Vector2 WorldConnectedAnchor() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Joint2D() = default;

    struct Frames {
        b2Body* own;
        b2Body* other;      // the connected body's, or the service's fixed body
        Vector2 ownLocal;   // the anchor in the own body's frame
        Vector2 otherLocal; // the connected anchor in the other body's frame
        Vector2 ownWorld, otherWorld;
        float referenceAngle;  // radians, own angle minus the other's
    };
    // Makes the Box2D joint with bodyA = the other body and bodyB = this object's body.
    virtual b2Joint* Build(b2World& world, const Frames& frames) = 0;

  private:
    friend class Joints2D;
    // Tries to make the Box2D joint; false while a body is missing.
    bool TryCreate(Joints2D& service);
    void DestroyJoint();

    Joints2D* service_ = nullptr;
    b2Joint* joint_ = nullptr;
    int listIndex_ = -1;
    bool abandoned_ = false;  // removed by the service, waiting for its deferred destroy
};

}  // namespace vs
