#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeFrame.h"

namespace vs {

// Numbers the collider once, in wake order, for deterministic query results.
void Collider2D::Awake() {
    if (Physics2D* physics = world().GetService<Physics2D>()) creationOrder_ = physics->NextCreationOrder();
}

void Collider2D::OnEnable() { Attach(); }

void Collider2D::OnDisable() {
    if (!fixture_) return;
    Detach();
    physics_->DispatchEvents();
}

// The nearest body on this object or above it that colliders may join.
Rigidbody2D* Collider2D::FindRigidbody() const {
    for (Transform* t = transform(); t; t = t->parent()) {
        Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>();
        if (rb && !rb->retired_) return rb;
    }
    return nullptr;
}

// Puts the shape into the simulation, on its body or on a static body of its own.
void Collider2D::Attach() {
    if (fixture_) return;
    physics_ = world().GetService<Physics2D>();
    if (!physics_) return;
    Rigidbody2D* rb = FindRigidbody();
    b2Body* body = rb ? rb->EnsureBody() : nullptr;
    if (!body) {
        rb = nullptr;
        ownBody_ = physics_->CreateStaticBody(*transform());
        body = ownBody_;
    }
    rigidbody_ = rb;

    ShapeBuffer buffer;
    b2FixtureDef def;
    def.shape = &BuildShape(ComputeFrame(), buffer);
    def.density = 1.f;
    def.friction = material_.friction;
    def.restitution = material_.bounciness;
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = body->CreateFixture(&def);
    fitKey_ = ComputeFitKey();
    syncedVersion_ = transform()->version();
    if (rb) {
        rb->AddCollider(this);
    } else {
        physics_->AddStaticCollider(this);
    }
}

// Takes the shape out of the simulation; Box2D reports the end of its contacts while doing so.
void Collider2D::Detach() {
    if (!fixture_) return;
    b2Fixture* fixture = fixture_;
    fixture_ = nullptr;
    fixture->GetBody()->DestroyFixture(fixture);
    if (rigidbody_) {
        Rigidbody2D* rb = rigidbody_;
        rigidbody_ = nullptr;
        rb->RemoveCollider(this);
    } else {
        physics_->RemoveStaticCollider(this);
        physics_->box2d().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
}

void Collider2D::Reattach() {
    Detach();
    Attach();
}

ShapeFrame Collider2D::ComputeFrame() const {
    ShapeFrame frame;
    Vector3 scale = transform()->lossyScale();
    frame.scale = {scale.x, scale.y};
    if (!rigidbody_ || rigidbody_->gameObject() == gameObject()) return frame;
    const Transform* bodyTransform = rigidbody_->transform();
    Vector3 p = transform()->position();
    Vector3 bodyPosition = bodyTransform->position();
    float bodyRotation = bodyTransform->rotation();
    frame.origin = ToB2(Rotate(Vector2{p.x - bodyPosition.x, p.y - bodyPosition.y}, -bodyRotation));
    frame.angle = (transform()->rotation() - bodyRotation) * Mathf::Deg2Rad;
    return frame;
}

Collider2D::FitKey Collider2D::ComputeFitKey() const {
    FitKey key;
    const Transform* bodyTransform = rigidbody_ ? rigidbody_->transform() : transform();
    Vector3 bodyScale = bodyTransform->lossyScale();
    key.bodyScale = {bodyScale.x, bodyScale.y};
    for (const Transform* t = transform(); t != bodyTransform; t = t->parent()) {
        if (!t) {
            key.valid = false;
            return key;
        }
        Vector3 lp = t->localPosition();
        Vector3 ls = t->localScale();
        key.position = Vector2{lp.x, lp.y} +
                       Rotate(Vector2{key.position.x * ls.x, key.position.y * ls.y}, t->localRotation());
        key.rotation += t->localRotation();
        key.scale = {key.scale.x * ls.x, key.scale.y * ls.y};
    }
    return key;
}

bool Collider2D::SyncToBody() {
    syncedVersion_ = transform()->version();
    bool onBodyObject = rigidbody_ && rigidbody_->gameObject() == gameObject();
    if (!onBodyObject && FindRigidbody() != rigidbody_) return false;
    if (ownBody_) {
        Vector3 p = transform()->position();
        ownBody_->SetTransform(b2Vec2(p.x, p.y), transform()->rotation() * Mathf::Deg2Rad);
    }
    FitKey key = ComputeFitKey();
    if (!key.valid) return false;
    if (!(key == fitKey_)) {
        fitKey_ = key;
        Refit();
    }
    return true;
}

// Rebuilds the shape in place: the fixture and its contacts stay, so a resize sends no exit and enter.
void Collider2D::Refit() {
    if (!fixture_) return;
    ShapeBuffer buffer;
    const b2Shape& shape = BuildShape(ComputeFrame(), buffer);
    b2Shape* live = fixture_->GetShape();
    if (live->GetType() == b2Shape::e_circle) {
        *static_cast<b2CircleShape*>(live) = static_cast<const b2CircleShape&>(shape);
    } else {
        *static_cast<b2PolygonShape*>(live) = static_cast<const b2PolygonShape&>(shape);
    }
    b2Body* body = fixture_->GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad-phase boxes
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    if (rigidbody_) rigidbody_->ApplyMass();
}

// A trigger and a solid shape report different events, so a switch ends the current contacts and lets the
// next step begin them anew as the other kind.
void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (!fixture_) return;
    Reattach();
    physics_->DispatchEvents();
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    Refit();
}

void Collider2D::SetSharedMaterial(PhysicsMaterial2D material) {
    material_ = material;
    if (!fixture_) return;
    fixture_->SetFriction(material.friction);
    fixture_->SetRestitution(material.bounciness);
    // Touching contacts keep the mix of the old materials otherwise.
    for (b2ContactEdge* edge = fixture_->GetBody()->GetContactList(); edge; edge = edge->next) {
        b2Contact* c = edge->contact;
        if (c->GetFixtureA() != fixture_ && c->GetFixtureB() != fixture_) continue;
        c->ResetFriction();
        c->ResetRestitution();
    }
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!fixture_) return false;
    physics_->SyncTransforms();
    return fixture_ && fixture_->TestPoint(ToB2(point));
}

Bounds2D Collider2D::bounds() const {
    if (!fixture_) {
        Vector3 p = transform()->position();
        return {{p.x, p.y}, {p.x, p.y}};
    }
    const b2Transform& xf = fixture_->GetBody()->GetTransform();
    const b2Shape* shape = fixture_->GetShape();
    b2AABB box;
    if (shape->GetType() == b2Shape::e_polygon) {
        // From the corners: Box2D's own box adds the polygon skin.
        const auto* polygon = static_cast<const b2PolygonShape*>(shape);
        box.lowerBound = box.upperBound = b2Mul(xf, polygon->m_vertices[0]);
        for (int i = 1; i < polygon->m_count; ++i) {
            b2Vec2 v = b2Mul(xf, polygon->m_vertices[i]);
            box.lowerBound = b2Min(box.lowerBound, v);
            box.upperBound = b2Max(box.upperBound, v);
        }
    } else {
        shape->ComputeAABB(&box, xf, 0);
    }
    return {FromB2(box.lowerBound), FromB2(box.upperBound)};
}

}  // namespace vs
