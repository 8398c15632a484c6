/*
 * Keeps a Box2D world and the scene's transforms in agreement and turns contact callbacks into
 * behaviour calls. A fixed step pushes edited transforms into the bodies, steps the world, writes
 * the new poses back and only then delivers the contacts queued meanwhile, so handlers run with
 * Box2D unlocked and see the poses after the step. Queries run the same sync first, so they see
 * edits made since the last step. The static functions work on the current World's service and
 * return a default or do nothing when there is none. Bodies and scenery colliders sit in
 * index-tracked lists that the sync walks.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeFrame.h"

namespace vs {

namespace {

// Used for a new world, and as the answer of gravity() when no service exists.
constexpr float kGravityY = -9.81f;

// Box2D 2.4 keeps user data as an integer and has no const access to it.
Collider2D* ColliderOf(const b2Fixture* fixture) {
    // Collider2D::Attach stores its own pointer here. A fixture made any other way holds 0 and
    // yields null, so callers check for it.
    uintptr_t data = const_cast<b2Fixture*>(fixture)->GetUserData().pointer;
    return reinterpret_cast<Collider2D*>(data);  // NOLINT(performance-no-int-to-ptr)
}

// Null for the bodies of scenery colliders: CreateStaticBody leaves their user data at zero.
Rigidbody2D* RigidbodyOf(const b2Body* body) {
    uintptr_t data = const_cast<b2Body*>(body)->GetUserData().pointer;
    return reinterpret_cast<Rigidbody2D*>(data);  // NOLINT(performance-no-int-to-ptr)
}

// Every behaviour of the object, enabled or not. Components added by a handler wait for the next event.
template <class F>
void ForEachBehaviour(GameObject* object, F&& fn) {
    // Goes by index and rereads the size on each round, because a handler may grow or shrink the
    // list while it is being walked.
    const auto& components = object->components();
    size_t count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsBehaviour()) fn(*static_cast<Behaviour*>(c));
    }
}

// A layer is a bit position in a 32-bit mask; shifting by 32 or more would be undefined.
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

}  // namespace

// Box2D calls these inside Step (and inside fixture or body removal); they only read and queue.
class Physics2D::Listener final : public b2ContactListener, public b2ContactFilter {
  public:
    explicit Listener(Physics2D& physics) : physics_(physics) {}

    // Replaces Box2D's default filter, so the category and mask bits of fixtures play no part. A
    // fixture without a collider collides with everything.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider2D* ca = ColliderOf(a);
        const Collider2D* cb = ColliderOf(b);
        return !ca || !cb || physics_.ShouldCollide(*ca, *cb);
    }
    void BeginContact(b2Contact* contact) override { Queue(contact, true); }
    void EndContact(b2Contact* contact) override { Queue(contact, false); }

  private:
    // Copies all that a handler will need, since Box2D may destroy the contact or a fixture before
    // the event is delivered. The velocities must be read here too: by delivery time the solver
    // has changed them.
    void Queue(b2Contact* contact, bool begin) {
        b2Fixture* fixtures[2] = {contact->GetFixtureA(), contact->GetFixtureB()};
        Collider2D* colliders[2] = {ColliderOf(fixtures[0]), ColliderOf(fixtures[1])};
        if (!colliders[0] || !colliders[1]) return;  // fixtures a tool made by hand
        ContactEvent& e = physics_.events_.emplace_back();
        e.begin = begin;
        // One sensor is enough to make the whole contact a trigger contact.
        e.trigger = fixtures[0]->IsSensor() || fixtures[1]->IsSensor();
        for (int i = 0; i < 2; ++i) {
            const b2Body* body = fixtures[i]->GetBody();
            e.fixture[i] = fixtures[i];
            e.collider[i] = colliders[i];
            e.body[i] = RigidbodyOf(body);
            e.velocity[i] = FromB2(body->GetLinearVelocity());
        }
        // Exits report no points, and Box2D computes none for sensors.
        if (!begin || e.trigger) return;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // Box2D gives at most two points, which is the capacity of Collision2D::contacts.
        e.pointCount = contact->GetManifold()->pointCount;
        e.normal = FromB2(manifold.normal);
        for (int i = 0; i < e.pointCount; ++i) {
            e.points[i] = FromB2(manifold.points[i]);
            e.separations[i] = manifold.separations[i];
        }
    }

    Physics2D& physics_;
};

Physics2D::Physics2D(World& world)
    : listener_(std::make_unique<Listener>(*this)),
      box2d_(std::make_unique<b2World>(b2Vec2(0.f, kGravityY))),
      world_(world) {
    box2d_->SetContactListener(listener_.get());
    box2d_->SetContactFilter(listener_.get());
    // Every bit set: all layer pairs collide until IgnoreLayerCollision clears one.
    layerMasks_.fill(~0u);
    events_.reserve(256);
}

// Defined here because the unique_ptr to Listener needs the complete class to delete it.
Physics2D::~Physics2D() = default;

Physics2D* Physics2D::Current() {
    World* world = World::Current();
    return world ? world->GetService<Physics2D>() : nullptr;
}

// One fixed step: sync, step, write back, dispatch.
void Physics2D::OnFixedStep(World&, float fixedDeltaTime) {
    ++stepCount_;
    SyncTransforms();
    // A move is done through velocity, so that the body meets contacts on its way. From x = 1 to a
    // target of 1.1 with a step of 0.02 the velocity is 0.1 / 0.02 = 5, which covers the distance
    // in exactly this step. The explicit wake matters when the velocity is zero, for which
    // SetLinearVelocity wakes nothing.
    for (Rigidbody2D* rb : movers_) {
        b2Body* body = rb->body_;
        rb->velocityBeforeMove_ = FromB2(body->GetLinearVelocity());
        body->SetLinearVelocity(ToB2((rb->moveTarget_ - FromB2(body->GetPosition())) / fixedDeltaTime));
        body->SetAwake(true);
    }
    // While this is set DispatchEvents returns at once: the world is locked inside Step, and
    // handlers could not create or destroy bodies.
    stepping_ = true;
    box2d_->Step(fixedDeltaTime, kVelocityIterations, kPositionIterations);
    stepping_ = false;
    // Gives back the velocity from before the move, so the body does not coast on past its target.
    for (Rigidbody2D* rb : movers_) {
        rb->body_->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
        rb->hasMoveTarget_ = false;
    }
    // Emptied before dispatch, so a move requested by a handler is kept for the next step.
    movers_.clear();
    WritePosesBack();
    DispatchEvents();
}

// Pending events are dropped without a call to any handler. The skipped begins go too, as they
// only serve to match queued exits.
void Physics2D::OnSceneUnloaded(World&) {
    events_.clear();
    skippedBegins_.clear();
}

// Nothing written since bodies and transforms last agreed: nothing to teleport or refit.
void Physics2D::SyncTransforms() {
    if (Transform::LatestVersion() == syncedStamp_ && reattach_.empty()) return;
    for (Rigidbody2D* rb : bodies_) {
        uint64_t version = rb->transform()->version();
        // If the body's own transform changed, all its colliders are checked. If not, those on its
        // object are unchanged as well, since they share that transform, and only colliders on
        // child objects can have moved by themselves.
        if (version != rb->syncedVersion_) {
            rb->Teleport();
            rb->syncedVersion_ = version;
            for (Collider2D* c : rb->colliders_) {
                // Only collected here: reattaching edits the very lists these loops walk.
                if (!c->SyncToBody()) reattach_.push_back(c);
            }
        } else if (rb->childColliders_ > 0) {
            for (Collider2D* c : rb->colliders_) {
                if (c->transform()->version() != c->syncedVersion_ && !c->SyncToBody())
                    reattach_.push_back(c);
            }
        }
    }
    for (Collider2D* c : staticColliders_) {
        if (c->transform()->version() != c->syncedVersion_ && !c->SyncToBody()) reattach_.push_back(c);
    }
    // The stamp is set only after a pass that reattached nothing; otherwise the next call walks
    // the lists again.
    if (reattach_.empty()) {
        syncedStamp_ = Transform::LatestVersion();
        return;
    }
    // Moved under another body (or out from under one): rare, and it ends the collider's contacts.
    std::vector<Collider2D*> moved;
    // Swapped out first, because a handler run by the dispatch below may make a query and so enter
    // SyncTransforms again.
    moved.swap(reattach_);
    for (Collider2D* c : moved) c->Reattach();
    // Sends the exits that Detach caused now instead of after the next step. Inside a running
    // dispatch this returns at once and the outer loop sends them.
    DispatchEvents();
}

// Parents before children, so that a child's pose is written relative to its parent's new one. A body
// asleep before the step and after it was not moved by it: a body Box2D wakes within a step (a touch of
// an awake one) stays awake to the step's end.
void Physics2D::WritePosesBack() {
    // Set only while some body is nested; a flat scene needs no order.
    if (bodiesNeedSort_) {
        std::stable_sort(bodies_.begin(), bodies_.end(),
                         [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth_ < b->depth_; });
        for (size_t i = 0; i < bodies_.size(); ++i) {
            bodies_[i]->listIndex_ = static_cast<int>(i);
            // slots_ mirrors bodies_ index for index, so it is rebuilt after the sort. Marking
            // each slot as awake makes the pass below write every body once.
            slots_[i] = {bodies_[i]->body_, true, bodies_[i]->depth_ > 0};
        }
        slotsAllAsleep_ = false;
        bodiesNeedSort_ = false;
    }
    // Read before the loop, because writing poses raises the latest version. If something was
    // already out of step, the stamp must stay behind so that the next sync finds it.
    bool synced = Transform::LatestVersion() == syncedStamp_;
    // A scene at rest: one tight pass over the flags tells that the loop below would pass every body over.
    bool anyAwake = !slotsAllAsleep_ || nestedBodies_ > 0;
    for (size_t i = 0; i < slots_.size() && !anyAwake; ++i) anyAwake = slots_[i].body->IsAwake();
    if (anyAwake) {
        bool allAsleep = true;
        for (size_t i = 0; i < slots_.size(); ++i) {
            BodySlot& slot = slots_[i];
            bool awake = slot.body->IsAwake();
            // A body that has just fallen asleep still gets its last pose: awake at step 10 and
            // asleep at 11, it is written at 11 and passed over from 12 on. Nested bodies are
            // never passed over, since a parent's move shifts them even while they sleep.
            if (!awake && !slot.awakeAtWriteBack && !slot.nested) continue;
            slot.awakeAtWriteBack = awake;
            allAsleep = allAsleep && !awake;
            bodies_[i]->WriteBackPose();
        }
        slotsAllAsleep_ = allAsleep;
    }
    // What was written here agrees with the bodies, unless a parent's write moved a nested body's transform.
    if (synced && nestedBodies_ == 0) syncedStamp_ = Transform::LatestVersion();
}

// The body's Box2D body and depth must be set before this call, as both are copied into the slot.
void Physics2D::AddBody(Rigidbody2D* body) {
    body->listIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(body);
    slots_.push_back({body->body_, true, body->depth_ > 0});
    slotsAllAsleep_ = false;
    if (body->depth_ > 0) ++nestedBodies_;
    bodiesNeedSort_ = nestedBodies_ > 0;
}

// The last entry fills the gap in both lists: removing index 1 of 4 moves index 3 to 1. The index
// is set to -1 only afterwards, which also covers removing the last entry itself. The swap can
// break the depth order, so remaining nested bodies ask for a new sort.
void Physics2D::RemoveBody(Rigidbody2D* body) {
    size_t index = static_cast<size_t>(body->listIndex_);
    bodies_[index] = bodies_.back();
    bodies_[index]->listIndex_ = static_cast<int>(index);
    bodies_.pop_back();
    slots_[index] = slots_.back();
    slots_.pop_back();
    body->listIndex_ = -1;
    if (body->depth_ > 0) --nestedBodies_;
    bodiesNeedSort_ = nestedBodies_ > 0;
    // The mover list holds plain pointers, and the next step would use the removed body.
    if (body->hasMoveTarget_) {
        movers_.erase(std::remove(movers_.begin(), movers_.end(), body), movers_.end());
        body->hasMoveTarget_ = false;
    }
}

// A body is listed once however often it is moved before a step. A second entry would record the
// move velocity as the one to restore.
void Physics2D::AddMover(Rigidbody2D* body) {
    if (!body->hasMoveTarget_) movers_.push_back(body);
    body->hasMoveTarget_ = true;
}

void Physics2D::AddStaticCollider(Collider2D* collider) {
    collider->listIndex_ = static_cast<int>(staticColliders_.size());
    staticColliders_.push_back(collider);
}

// Only for colliders added by AddStaticCollider: listIndex_ also serves as the index in a body's
// list, and would point at the wrong entry here.
void Physics2D::RemoveStaticCollider(Collider2D* collider) {
    size_t index = static_cast<size_t>(collider->listIndex_);
    staticColliders_[index] = staticColliders_.back();
    staticColliders_[index]->listIndex_ = static_cast<int>(index);
    staticColliders_.pop_back();
    collider->listIndex_ = -1;
}

// Transforms hold degrees, Box2D radians. The caller must destroy the body, as Collider2D::Detach
// does.
b2Body* Physics2D::CreateStaticBody(const Transform& transform) {
    b2BodyDef def;
    def.type = b2_staticBody;
    Vector3 p = transform.position();
    def.position.Set(p.x, p.y);
    def.angle = transform.rotation() * Mathf::Deg2Rad;
    return box2d_->CreateBody(&def);
}

bool Physics2D::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
    // Wraps the layer into 0 to 31 to keep the shifts valid; 33 counts as 1.
    auto layer = [](const Collider2D& c) { return static_cast<uint32_t>(c.gameObject()->layer) & 31u; };
    // For layers 3 and 5 this reads bit 5 of mask 3. One lookup is enough because
    // IgnoreLayerCollision writes both directions.
    return (layerMasks_[layer(a)] >> layer(b)) & 1u;
}

// ---- events ----

void Physics2D::DispatchEvents() {
    // A nested call from a handler leaves its events to the loop already running, which keeps them
    // in order.
    if (stepping_ || dispatching_) return;
    dispatching_ = true;
    // Handlers may queue more (by removing colliders); those go out in this same pass.
    for (size_t i = 0; i < events_.size(); ++i) {
        // A copy, because a handler that queues events can make the vector reallocate.
        ContactEvent event = events_[i];
        Dispatch(event);
    }
    events_.clear();
    skippedBegins_.clear();
    dispatching_ = false;
}

void Physics2D::Dispatch(const ContactEvent& event) {
    if (event.begin) {
        // A handler earlier in this pass took one side out of the simulation: its exit is queued already, and
        // neither begin nor end is sent, so that enters and exits always pair up.
        const Collider2D* a = event.collider[0].get();
        const Collider2D* b = event.collider[1].get();
        // Compared with the recorded fixture and not just with null, since a reattached collider
        // has a new one. The recorded pointers are never followed here: those fixtures may be
        // gone.
        if (!a || !b || a->fixture_ != event.fixture[0] || b->fixture_ != event.fixture[1]) {
            skippedBegins_.push_back({event.fixture[0], event.fixture[1]});
            return;
        }
    } else if (!skippedBegins_.empty()) {
        // A contact keeps its A and B for life, so the pair matches in the same order.
        auto skipped = std::find_if(skippedBegins_.begin(), skippedBegins_.end(), [&](const FixturePair& p) {
            return p.a == event.fixture[0] && p.b == event.fixture[1];
        });
        if (skipped != skippedBegins_.end()) {
            // Each skipped begin swallows one exit; a later contact of the same fixtures is
            // reported normally.
            skippedBegins_.erase(skipped);
            return;
        }
    }
    Deliver(event, 0);
    Deliver(event, 1);
}

void Physics2D::Deliver(const ContactEvent& event, int side) {
    Collider2D* self = event.collider[side].get();
    Collider2D* other = event.collider[1 - side].get();
    // Checked for each side anew, since the handlers of side 0 may have destroyed a collider
    // before side 1 has its turn.
    if (!self || !other) return;
    GameObject* selfObject = self->gameObject();
    if (selfObject->isDestroying()) return;
    Rigidbody2D* selfBody = event.body[side].get();
    // A collider on a child object reports to its body's object as well. Null when both are the
    // same object, so that no behaviour is called twice.
    GameObject* bodyObject =
        selfBody && selfBody->gameObject() != selfObject ? selfBody->gameObject() : nullptr;

    if (event.trigger) {
        auto hook = event.begin ? &Behaviour::OnTriggerEnter2D : &Behaviour::OnTriggerExit2D;
        auto call = [&](Behaviour& b) { (b.*hook)(other); };
        ForEachBehaviour(selfObject, call);
        if (bodyObject) ForEachBehaviour(bodyObject, call);
        return;
    }
    Collision2D collision;
    collision.gameObject = other->gameObject();
    collision.collider = other;
    collision.otherCollider = self;
    collision.rigidbody = event.body[1 - side].get();
    collision.otherRigidbody = selfBody;
    // With the other side at (-4, 0) and this one at (1, 0), the relative velocity is (-5, 0) and
    // the impact velocity (-4, 0).
    collision.relativeVelocity = event.velocity[1 - side] - event.velocity[side];
    collision.impactVelocity = event.velocity[1 - side];
    if (event.begin) {
        // Box2D's normal points from fixture A to B. Side 0 is A, so it needs the opposite
        // direction.
        Vector2 normal = side == 0 ? -event.normal : event.normal;  // from the other side into this one
        collision.contactCount = event.pointCount;
        for (int i = 0; i < event.pointCount; ++i) {
            collision.contacts[static_cast<size_t>(i)] = {event.points[i], normal, event.separations[i]};
        }
    }
    auto hook = event.begin ? &Behaviour::OnCollisionEnter2D : &Behaviour::OnCollisionExit2D;
    auto call = [&](Behaviour& b) { (b.*hook)(collision); };
    ForEachBehaviour(selfObject, call);
    if (bodyObject) ForEachBehaviour(bodyObject, call);
}

// ---- drawing between steps ----

float Physics2D::InterpolationAlpha() const {
    float step = world_.time().fixedDeltaTime;
    // With 0.005 left over from a step of 0.02 this gives 0.25. A step length of zero gives 1
    // instead of a division by zero.
    return step > 0.f ? Mathf::Clamp01(world_.fixedStepRemainder() / step) : 1.f;
}

Vector2 Physics2D::InterpolatedPosition(const Rigidbody2D& body) {
    Vector2 position;
    float degrees = 0.f;
    // Falls back to the transform's position when the body has no service or offers no
    // interpolated pose.
    if (body.physics_ && body.InterpolatedPose(body.physics_->InterpolationAlpha(), position, degrees))
        return position;
    Vector3 p = body.transform()->position();
    return {p.x, p.y};
}

// Parents come before children in the body list, so a nested body's drawn pose is set relative to its
// parent's drawn one.
Physics2D::DrawnPoses::DrawnPoses(World& world) : physics_(world.GetService<Physics2D>()) {
    // Only the outermost scope changes poses. One opened inside it drops its pointer, so its
    // destructor restores nothing.
    if (!physics_ || physics_->drawing_) {
        physics_ = nullptr;
        return;
    }
    physics_->drawing_ = true;
    physics_->drawn_.clear();
    const float alpha = physics_->InterpolationAlpha();
    for (Rigidbody2D* rb : physics_->bodies_) {
        Vector2 position;
        float degrees = 0.f;
        if (!rb->InterpolatedPose(alpha, position, degrees)) continue;
        Transform* t = rb->transform();
        physics_->drawn_.push_back({t, t->SavePose()});
        // Without a parent, local and world pose are the same, so the local setters suffice.
        // Either way z is kept, as physics knows only x and y.
        if (!t->parent()) {
            t->SetLocalPosition({position.x, position.y, t->localPosition().z});
            t->SetLocalRotation(degrees);
        } else {
            t->SetPosition({position.x, position.y, t->position().z});
            t->SetRotation(degrees);
        }
    }
}

Physics2D::DrawnPoses::~DrawnPoses() {
    if (!physics_) return;
    // Last to first: each transform is restored while its ancestors still have the drawn poses
    // under which it was saved.
    for (auto it = physics_->drawn_.rbegin(); it != physics_->drawn_.rend(); ++it) {
        it->transform->RestorePose(it->simulated);
    }
    physics_->drawn_.clear();
    physics_->drawing_ = false;
}

// ---- settings ----

Vector2 Physics2D::gravity() {
    Physics2D* physics = Current();
    return physics ? FromB2(physics->box2d_->GetGravity()) : Vector2{0.f, kGravityY};
}

void Physics2D::SetGravity(Vector2 gravity) {
    if (Physics2D* physics = Current()) physics->box2d_->SetGravity(ToB2(gravity));
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Physics2D* physics = Current();
    if (!physics) return;
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Error("IgnoreLayerCollision: layers must be between 0 and 31, got " + std::to_string(layer1) +
                   " and " + std::to_string(layer2));
        return;
    }
    // Ignoring layers 2 and 5 clears bit 5 in mask 2 and bit 2 in mask 5, which keeps the masks
    // symmetric for ShouldCollide.
    auto set = [&](int a, int b) {
        uint32_t bit = 1u << static_cast<uint32_t>(b);
        uint32_t& mask = physics->layerMasks_[static_cast<size_t>(a)];
        mask = ignore ? (mask & ~bit) : (mask | bit);
    };
    set(layer1, layer2);
    set(layer2, layer1);
    // Box2D does not ask the filter again for existing contacts by itself; without Refilter, pairs
    // already in contact would keep the old rule.
    for (b2Body* body = physics->box2d_->GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    Physics2D* physics = Current();
    // An invalid layer counts as not ignored, without an error message.
    if (!physics || !ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return !((physics->layerMasks_[static_cast<size_t>(layer1)] >> static_cast<uint32_t>(layer2)) & 1u);
}

bool Physics2D::queriesHitTriggers() {
    Physics2D* physics = Current();
    return !physics || physics->queriesHitTriggers_;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    if (Physics2D* physics = Current()) physics->queriesHitTriggers_ = hit;
}

// ---- queries ----

bool Physics2D::PassesQuery(const b2Fixture* fixture, int layerMask) const {
    const Collider2D* c = ColliderOf(fixture);
    if (!c || (fixture->IsSensor() && !queriesHitTriggers_)) return false;
    // The cast turns a mask of -1 into all ones, which admits every layer.
    return (static_cast<uint32_t>(layerMask) >> (static_cast<uint32_t>(c->gameObject()->layer) & 31u)) & 1u;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    Physics2D* physics = Current();
    return physics ? physics->QueryPoint(point, layerMask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    Physics2D* physics = Current();
    return physics ? physics->QueryCircle(center, radius, layerMask) : std::vector<Collider2D*>{};
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    Physics2D* physics = Current();
    return physics ? physics->CastRay(origin, direction, distance, layerMask) : RaycastHit2D{};
}

Collider2D* Physics2D::QueryPoint(Vector2 point, int layerMask) {
    // May run exit handlers, if a collider has changed bodies since the last sync.
    SyncTransforms();
    struct Callback final : b2QueryCallback {
        const Physics2D* physics;
        b2Vec2 point;
        int mask;
        Collider2D* best = nullptr;
        bool ReportFixture(b2Fixture* fixture) override {
            if (!physics->PassesQuery(fixture, mask) || !fixture->TestPoint(point)) return true;
            Collider2D* c = ColliderOf(fixture);
            // Box2D reports fixtures in tree order, so all are visited (true means go on) and the
            // collider that woke first wins.
            if (!best || c->creationOrder() < best->creationOrder()) best = c;
            return true;
        }
    } callback;
    callback.physics = this;
    callback.point = ToB2(point);
    callback.mask = layerMask;
    // The tree search compares boxes and yields only candidates; TestPoint above decides.
    b2AABB box;
    box.lowerBound = callback.point - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = callback.point + b2Vec2(b2_epsilon, b2_epsilon);
    box2d_->QueryAABB(&callback, box);
    return callback.best;
}

std::vector<Collider2D*> Physics2D::QueryCircle(Vector2 center, float radius, int layerMask) {
    SyncTransforms();
    struct Callback final : b2QueryCallback {
        const Physics2D* physics;
        b2CircleShape circle;
        int mask;
        std::vector<Collider2D*> hits;
        bool ReportFixture(b2Fixture* fixture) override {
            if (!physics->PassesQuery(fixture, mask)) return true;
            // The circle's centre is already in world space, hence the identity transform.
            b2Transform identity;
            identity.SetIdentity();
            if (b2TestOverlap(&circle, 0, fixture->GetShape(), 0, identity,
                              fixture->GetBody()->GetTransform())) {
                // No collider appears twice, since each has a single fixture with one shape.
                hits.push_back(ColliderOf(fixture));
            }
            return true;
        }
    } callback;
    callback.physics = this;
    callback.circle.m_p = ToB2(center);
    // A negative radius counts as zero.
    callback.circle.m_radius = std::max(radius, 0.f);
    callback.mask = layerMask;
    b2AABB box;
    callback.circle.ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0.f)), 0);
    box2d_->QueryAABB(&callback, box);
    std::sort(callback.hits.begin(), callback.hits.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->creationOrder() < b->creationOrder();
    });
    // A member of a local is not moved implicitly, so without std::move the vector would be
    // copied.
    return std::move(callback.hits);
}

RaycastHit2D Physics2D::CastRay(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    SyncTransforms();
    float length = std::min(distance, kMaxRayDistance);
    Vector2 dir = direction.normalized();
    // Written as a negation so that NaN is refused as well. Box2D must not be given a ray of zero
    // length.
    if (!(length > 0.f) || dir.sqrMagnitude() == 0.f) return {};
    struct Callback final : b2RayCastCallback {
        const Physics2D* physics;
        int mask;
        RaycastHit2D hit;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            if (!physics->PassesQuery(fixture, mask)) return -1.f;  // look past it
            // Fixtures do not arrive sorted by distance. After a hit at 0.6, one at 0.3 replaces
            // it and one at 0.8 is turned down; returning the kept fraction leaves the ray clipped
            // there.
            if (hit && fraction >= hit.fraction) return hit.fraction;
            hit.collider = ColliderOf(fixture);
            hit.rigidbody = RigidbodyOf(fixture->GetBody());
            hit.point = FromB2(point);
            hit.normal = FromB2(normal);
            hit.fraction = fraction;
            return fraction;  // only nearer hits from now on
        }
    } callback;
    callback.physics = this;
    callback.mask = layerMask;
    box2d_->RayCast(&callback, ToB2(origin), ToB2(origin + dir * length));
    // dir has length 1, so a fraction of 0.25 on a ray of 8 units is a distance of 2.
    callback.hit.distance = callback.hit.fraction * length;
    return callback.hit;
}

}  // namespace vs

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <box2d/b2_timer.h>

// Box2D times each step, island and pass for b2World::GetProfile, at a gettimeofday call each: an eighth
// of a step. Nothing reads that profile, and the dynamic linker binds the library's calls to these
// definitions in the program before its own, so the timers cost nothing; the profile reads zeros.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
// This holds for the whole program: other code that uses b2Timer reads zero too.
float b2Timer::GetMilliseconds() const { return 0.f; }
#endif
