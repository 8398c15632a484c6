#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds2D.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace vs {

class Physics2D;
class Rigidbody2D;
struct ShapeBuffer;
struct ShapeFrame;

// Base of the shapes that take part in the simulation. A collider joins the nearest Rigidbody2D on its object
// or above it in the hierarchy; with none it is static scenery. Sizes are local units scaled by the object's
// world scale. It is in the simulation only while it is enabled and its object is active (OnEnable to
// OnDisable); leaving it ends its contacts at once, with exits sent to both sides.
// Setters may be called at any time; a change refits the live shape in place, keeping its contacts.
class Collider2D : public Behaviour {
  public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    const PhysicsMaterial2D& sharedMaterial() const { return material_; }
    void SetSharedMaterial(PhysicsMaterial2D material);

    // The body this collider moves with; null for static scenery and while out of the simulation.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    // False while out of the simulation.
    bool OverlapPoint(Vector2 point) const;
    // World-space box around the shape; empty (zero size at the object's position) while out of the
    // simulation.
    Bounds2D bounds() const;
    // Order in which colliders first woke; queries use it to pick one collider deterministically.
    uint32_t creationOrder() const { return creationOrder_; }

    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;

  protected:
    Collider2D() = default;
    // Builds the shape for `frame` into `buffer` and returns it.
    virtual const b2Shape& BuildShape(const ShapeFrame& frame, ShapeBuffer& buffer) const = 0;
    // Rebuilds the live shape after a size change.
    void Refit();

  private:
    friend class Physics2D;
    friend class Rigidbody2D;

    // What the shape depends on besides the collider's own fields: its pose relative to the body, composed
    // from local values only (so a moving body does not change it), and the world scale involved.
    struct FitKey {
        Vector2 position;
        float rotation = 0.f;
        Vector2 scale{1.f, 1.f};
        Vector2 bodyScale{1.f, 1.f};
        bool valid = true;  // false once the body's object is no longer an ancestor
        bool operator==(const FitKey&) const = default;
    };

    Rigidbody2D* FindRigidbody() const;
    void Attach();
    void Detach();
    void Reattach();
    ShapeFrame ComputeFrame() const;
    FitKey ComputeFitKey() const;
    // Follows a transform change: moves a scenery body, refits the shape if its scale or place on the body
    // changed. False when the collider now belongs to another body and must be reattached.
    bool SyncToBody();

    bool isTrigger_ = false;
    Vector2 offset_;
    PhysicsMaterial2D material_;

    Physics2D* physics_ = nullptr;
    b2Fixture* fixture_ = nullptr;  // the live shape; null while out of the simulation
    b2Body* ownBody_ = nullptr;     // static body of scenery colliders
    Rigidbody2D* rigidbody_ = nullptr;
    uint64_t syncedVersion_ = 0;
    FitKey fitKey_;
    uint32_t creationOrder_ = 0;
    int listIndex_ = -1;  // in the body's or the service's list
};

}  // namespace vs
