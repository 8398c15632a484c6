/*
 * Ties a component and its transform to a Box2D body that exists only while the component is in
 * use. Settings are kept in fields as well as in the body, so they can be made before EnsureBody
 * creates it and survive OnDisable, which destroys it. Colliders join and leave through
 * AddCollider and RemoveCollider, and both recompute the mass. After a step, WriteBackPose copies
 * the body's pose to the transform, and the stored transform version separates such writes from
 * changes made elsewhere. Angles are degrees in this interface and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/ShapeFrame.h"

namespace vs {

namespace {

// Keeps an explicit mass above zero, since massOverride_ of zero or less means that none was set.
constexpr float kMinMass = 1e-4f;

b2BodyType BodyTypeToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Counts the ancestors: 0 for a root, 2 for a grandchild. WriteBackPose uses the stored depth to
// tell nested bodies from roots.
int DepthOf(const Transform* t) {
    int depth = 0;
    for (t = t->parent(); t; t = t->parent()) ++depth;
    return depth;
}

}  // namespace

// Creates the body with every setting made so far. Also called by a collider that wakes before its body.
b2Body* Rigidbody2D::EnsureBody() {
    // Repeated calls return the existing body. After OnDisable the result is null until OnEnable
    // clears retired_, and it is also null when the world has no Physics2D service, so callers
    // must check it.
    if (body_ || retired_) return body_;
    physics_ = world().GetService<Physics2D>();
    if (!physics_) return nullptr;
    const Transform* t = transform();
    Vector3 p = t->position();
    b2BodyDef def;
    def.type = BodyTypeToB2(bodyType_);
    def.position.Set(p.x, p.y);
    def.angle = t->rotation() * Mathf::Deg2Rad;
    def.linearVelocity = ToB2(velocity_);
    def.angularVelocity = angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = linearDrag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.bullet = bullet_;
    def.enabled = simulated_;
    // Leads from a Box2D body back to this component, so the component must not move in memory
    // while the body exists.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics_->box2d().CreateBody(&def);
    depth_ = DepthOf(t);
    physics_->AddBody(this);
    // The body was just built from this transform, so its present version counts as already seen.
    syncedVersion_ = t->version();
    RememberPose();
    ApplyMass();
    return body_;
}

// Creates the body and takes over colliders below it that sat on a body further up or were scenery.
void Rigidbody2D::OnEnable() {
    retired_ = false;
    if (!EnsureBody()) return;
    bool moved = false;
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>()) {
        // Takes only colliders that already have a fixture, belong elsewhere and now resolve to
        // this body. Those under a nearer body of their own stay where they are.
        if (c->fixture_ && c->rigidbody_ != this && c->FindRigidbody() == this) {
            c->Reattach();
            moved = true;
        }
    }
    if (moved) physics_->DispatchEvents();
}

// Removes the body; colliders that stay in the simulation move to the next body up, or become scenery.
void Rigidbody2D::OnDisable() {
    // Set before anything else, so that once the body is gone EnsureBody cannot create another for
    // a collider that wakes later.
    retired_ = true;
    if (!body_) return;
    // Saved while the body still exists; a later EnsureBody starts the new body with these
    // velocities.
    velocity_ = FromB2(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity() * Mathf::Rad2Deg;
    // Works on a copy because RemoveCollider reorders and shrinks colliders_.
    std::vector<Collider2D*> attached = colliders_;
    for (Collider2D* c : attached) c->Detach();
    // Runs after all have been detached, and skips colliders that are inactive or whose object is
    // being destroyed.
    for (Collider2D* c : attached) {
        if (c->isActiveAndEnabled() && !c->gameObject()->isDestroying()) c->Attach();
    }
    physics_->RemoveBody(this);
    physics_->box2d().DestroyBody(body_);
    body_ = nullptr;
    physics_->DispatchEvents();
}

void Rigidbody2D::AddCollider(Collider2D* collider) {
    // Each collider remembers its slot, which lets RemoveCollider work without a search.
    collider->listIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(collider);
    if (collider->gameObject() != gameObject()) ++childColliders_;
    ApplyMass();
}

void Rigidbody2D::RemoveCollider(Collider2D* collider) {
    size_t index = static_cast<size_t>(collider->listIndex_);
    // Fills the gap with the last entry: removing slot 1 of 4 moves the one from slot 3 into slot
    // 1. The removed collider's index is cleared afterwards, which also holds when it was itself
    // the last. The order of colliders_ is therefore not stable.
    colliders_[index] = colliders_.back();
    colliders_[index]->listIndex_ = static_cast<int>(index);
    colliders_.pop_back();
    collider->listIndex_ = -1;
    if (collider->gameObject() != gameObject()) --childColliders_;
    ApplyMass();
}

// Box2D first derives mass, centre and inertia from the fixtures, so a previous override is never
// scaled twice. Other body types are left alone, as they carry no mass.
void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    if (massOverride_ <= 0.f) return;
    b2MassData data;
    body_->GetMassData(&data);
    // Scales the inertia with the mass to keep its distribution: fixtures of mass 2 and inertia 3
    // with an override of 10 give a factor of 5 and an inertia of 15. The zero test avoids a
    // division by zero when no fixture has mass.
    data.I *= data.mass > 0.f ? massOverride_ / data.mass : 0.f;
    data.mass = massOverride_;
    body_->SetMassData(&data);
}

float Rigidbody2D::mass() const {
    if (massOverride_ > 0.f) return massOverride_;
    if (!body_) return 0.f;
    if (body_->GetType() == b2_dynamicBody) return body_->GetMass();
    float total = 0.f;  // Box2D keeps no mass for kinematic and static bodies
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData data;
        f->GetMassData(&data);
        total += data.mass;
    }
    return total;
}

void Rigidbody2D::SetMass(float mass) {
    massOverride_ = std::max(mass, kMinMass);
    ApplyMass();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (!body_) return;
    body_->SetType(BodyTypeToB2(type));  // ends the body's contacts; the next step begins them again
    // SetType recomputes the mass from the fixtures, so the override has to be applied again.
    ApplyMass();
    physics_->DispatchEvents();
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    // Passing false makes the body dynamic even if it was static before.
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (!body_) return;
    body_->SetGravityScale(scale);
    body_->SetAwake(true);  // a resting body must notice that it may fall now
}

void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);  // resets the mass as well
    ApplyMass();
}

void Rigidbody2D::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (body_) body_->SetBullet(bullet);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (!body_ || body_->IsEnabled() == simulated) return;
    body_->SetEnabled(simulated);
    if (simulated) {
        body_->SetAwake(true);
    } else {
        // Disabling destroys the body's contacts, so the resulting events go out now. Contacts of
        // a body enabled again are found in the next step.
        physics_->DispatchEvents();
    }
}

// The simulation changes the body's velocity without touching the field, so the field only counts
// while there is no body.
Vector2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
    if (body_) return FromB2(body_->GetPosition());
    Vector3 p = transform()->position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * Mathf::Rad2Deg : transform()->rotation();
}

void Rigidbody2D::SetPosition(Vector2 position) {
    Transform* t = transform();
    // Keeps the depth z, which Box2D knows nothing about.
    t->SetPosition({position.x, position.y, t->position().z});
    if (!body_) return;
    body_->SetTransform(ToB2(position), body_->GetAngle());
    if (bodyType_ != RigidbodyType2D::Static) body_->SetAwake(true);
    RememberPose();
    // Read after the transform was written, so this change is not mistaken for an outside one.
    syncedVersion_ = t->version();
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform* t = transform();
    t->SetRotation(degrees);
    if (!body_) return;
    body_->SetTransform(body_->GetPosition(), degrees * Mathf::Deg2Rad);
    if (bodyType_ != RigidbodyType2D::Static) body_->SetAwake(true);
    RememberPose();
    syncedVersion_ = t->version();
}

// With a body, this only stores the target and queues the body with Physics2D; the pose does not
// change here. A second call before the target is used replaces it. Without a body it moves the
// transform at once.
void Rigidbody2D::MovePosition(Vector2 position) {
    if (!body_) {
        SetPosition(position);
        return;
    }
    moveTarget_ = position;
    physics_->AddMover(this);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    // Without a body the push is dropped, not saved for later. The `true` arguments below wake a
    // sleeping body.
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        body_->ApplyForceToCenter(ToB2(force), true);
    }
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
    } else {
        body_->ApplyForce(ToB2(force), ToB2(position), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyAngularImpulse(torque, true);
    } else {
        body_->ApplyTorque(torque, true);
    }
}

bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

// Moves the body to where its transform now is.
void Rigidbody2D::Teleport() {
    // Needs an existing body. It leaves syncedVersion_ unchanged on purpose, as WriteBackPose
    // relies on that.
    const Transform* t = transform();
    Vector3 p = t->position();
    body_->SetTransform(b2Vec2(p.x, p.y), t->rotation() * Mathf::Deg2Rad);
    if (bodyType_ != RigidbodyType2D::Static) body_->SetAwake(true);
    RememberPose();
}

// Writes a pose the step changed into the transform. A nested body the step left alone follows its parent
// at once instead (parents are written first), so a kinematic child does not lag a step behind.
void Rigidbody2D::WriteBackPose() {
    if (bodyType_ == RigidbodyType2D::Static) return;
    const b2Vec2& p = body_->GetPosition();
    float angle = body_->GetAngle();
    Transform* t = transform();
    // Compared rather than skipped when asleep: the step that puts a body to sleep may still have moved it.
    bool moved = p.x != lastX_ || p.y != lastY_ || angle != lastAngle_;
    // Exact comparison works because the last values are copied straight from the body and never
    // pass through the transform's degrees.
    if (!moved) {
        // The next sync sees the changed version too and refits the colliders if the scale changed.
        if (depth_ > 0 && t->version() != syncedVersion_) Teleport();
        return;
    }
    // Without a parent the local pose is the world pose, so it can be written directly.
    if (!t->parent()) {
        t->SetLocalPosition({p.x, p.y, t->localPosition().z});
        t->SetLocalRotation(angle * Mathf::Rad2Deg);
    } else {
        t->SetPosition({p.x, p.y, t->position().z});
        t->SetRotation(angle * Mathf::Rad2Deg);
    }
    prevX_ = lastX_;
    prevY_ = lastY_;
    prevAngle_ = lastAngle_;
    // Stamps the move with the step number; 0 means there is nothing to interpolate.
    movedInStep_ = physics_ ? physics_->stepCount_ : 0;
    lastX_ = p.x;
    lastY_ = p.y;
    lastAngle_ = angle;
    syncedVersion_ = t->version();
    if (childColliders_ == 0) return;
    // Colliders on child objects moved along with the body, so their new transform versions count
    // as seen.
    for (Collider2D* c : colliders_) c->syncedVersion_ = c->transform()->version();
}

bool Rigidbody2D::InterpolatedPose(float alpha, Vector2& position, float& degrees) const {
    // Only a move made in the latest step is blended. A body that rested, was teleported or had
    // its transform changed since then gives false, and the outputs stay untouched.
    if (!body_ || !physics_ || movedInStep_ == 0 || movedInStep_ != physics_->stepCount_) return false;
    if (transform()->version() != syncedVersion_) return false;
    position = {prevX_ + (lastX_ - prevX_) * alpha, prevY_ + (lastY_ - prevY_) * alpha};
    // A plain blend is enough because Box2D angles do not wrap: from 350 to 370 degrees, an alpha
    // of 0.5 gives 360, not a turn backwards.
    degrees = (prevAngle_ + (lastAngle_ - prevAngle_) * alpha) * Mathf::Rad2Deg;
    return true;
}

// A teleport breaks the path: nothing is interpolated across it.
void Rigidbody2D::RememberPose() {
    movedInStep_ = 0;
    const b2Vec2& p = body_->GetPosition();
    // Refreshed here too, or WriteBackPose would take the teleport for movement by the step.
    lastX_ = p.x;
    lastY_ = p.y;
    lastAngle_ = body_->GetAngle();
}

}  // namespace vs
