#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode2D.h"
#include "engine/physics/RigidbodyType2D.h"

class b2Body;

namespace vs {

class Collider2D;
class Physics2D;

// A simulated body. Its colliders are the enabled Collider2Ds on its object and on children that have no
// nearer Rigidbody2D. The body exists while its object is active (OnEnable to OnDisable); settings made
// before that are kept and applied when it is created.
//
// Transform and body: writing the transform teleports the body at the next sync (the start of a fixed step,
// or a query); after each step the body's pose is written back to the transform.
//
// Mass: by default the colliders' area (density 1). SetMass sets an override that stays through collider,
// size and body-type changes; the rotational inertia keeps the colliders' shape, scaled to the mass.
//
// Units: positions in metres, rotation in degrees, angularVelocity in degrees per second.
class Rigidbody2D final : public Component {
  public:
    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    // Kinematic, or back to dynamic.
    void SetIsKinematic(bool kinematic);

    float mass() const;
    void SetMass(float mass);  // clamped to at least 0.0001
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Continuous collision against other moving bodies too (moving bodies never tunnel through static ones).
    bool bullet() const { return bullet_; }
    void SetBullet(bool bullet);
    // An unsimulated body neither moves nor collides nor shows up in queries; turning it off ends its
    // contacts.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // The body's pose. Setting it moves body and transform at once.
    Vector2 position() const;
    void SetPosition(Vector2 position);
    float rotation() const;
    void SetRotation(float degrees);
    // Moves the body to `position` during the next step, by velocity, so that it pushes what is in the way.
    void MovePosition(Vector2 position);

    // Forces and impulses act on dynamic bodies only, and wake them.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void WakeUp();
    void Sleep();

    // Where the body is drawn `alpha` (0..1) of a step after its last simulated pose: between the poses
    // before and after the last step. False when there is nothing to interpolate (it did not move in the
    // last step, or its transform was written since), and the simulated pose is drawn.
    bool InterpolatedPose(float alpha, Vector2& position, float& degrees) const;

    // The Box2D body, owned by the physics service; null while the object is inactive. Do not destroy it.
    b2Body* body() const { return body_; }
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Collider2D;
    friend class Physics2D;

    b2Body* EnsureBody();
    void AddCollider(Collider2D* collider);
    void RemoveCollider(Collider2D* collider);
    // Box2D recomputes mass on every fixture or type change; this puts the override back.
    void ApplyMass();
    void Teleport();
    void WriteBackPose();
    void RememberPose();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float massOverride_ = 0.f;  // 0: from the colliders
    float gravityScale_ = 1.f;
    float linearDrag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool bullet_ = false;
    bool simulated_ = true;
    Vector2 velocity_;             // kept while there is no body
    float angularVelocity_ = 0.f;  // degrees per second, kept while there is no body

    Physics2D* physics_ = nullptr;
    b2Body* body_ = nullptr;
    bool retired_ = false;  // between OnDisable and the next OnEnable: colliders must not join it
    std::vector<Collider2D*> colliders_;
    int childColliders_ = 0;  // attached colliders on other objects than the body's
    int listIndex_ = -1;      // in the service's list of live bodies
    int depth_ = 0;           // in the hierarchy, for writing parents back before children

    uint64_t syncedVersion_ = 0;  // transform version the body last agreed with
    float lastX_ = 0.f, lastY_ = 0.f, lastAngle_ = 0.f;
    float prevX_ = 0.f, prevY_ = 0.f, prevAngle_ = 0.f;  // the pose before the step that wrote the last one
    uint64_t movedInStep_ = 0;                          // the step that moved it last; 0: none since a teleport
    bool hasMoveTarget_ = false;
    Vector2 moveTarget_;
    Vector2 velocityBeforeMove_;
};

}  // namespace vs
