/*
 * Keeps a list of the enabled joint components and makes their missing Box2D joints when a fixed
 * step begins. Adding a component, losing a joint with its body or failing to make one sets
 * pending_; while it is clear, a step returns without walking the list. Components whose
 * connection can't be made for good are marked abandoned and destroyed through the World.
 */
#include "engine/physics/Joints2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace vs {

// Box2D calls it when a body's removal takes its joints along; the component then waits to be made again.
class Joints2D::Listener final : public b2DestructionListener {
  public:
    explicit Listener(Joints2D& service) : service_(service) {}
    void SayGoodbye(b2Joint* joint) override {
        auto* owner = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
        // Box2D is about to free the joint, so the component's pointer must go now; otherwise
        // DestroyJoint would later free it a second time.
        if (owner && owner->joint_ == joint) owner->joint_ = nullptr;
        service_.pending_ = true;
    }
    void SayGoodbye(b2Fixture*) override {}

  private:
    Joints2D& service_;
};

Joints2D::Joints2D(World& world) : world_(world), listener_(std::make_unique<Listener>(*this)) {}

// The Box2D world and its bodies belong to the physics service, which outlives nothing it would call here.
Joints2D::~Joints2D() = default;

Physics2D* Joints2D::physics() {
    Physics2D* physics = world_.GetService<Physics2D>();
    // The listener is set only when the Box2D world differs from the one already hooked, so
    // calling this often costs little.
    if (physics && hooked_ != &physics->box2d()) {
        hooked_ = &physics->box2d();
        hooked_->SetDestructionListener(listener_.get());
    }
    return physics;
}

b2Body* Joints2D::Anchor() {
    Physics2D* p = physics();
    if (!p) return nullptr;
    // Made on first use and shared by the world-anchored joints. The default definition puts it at
    // the origin without rotation, so world points serve as its local points.
    if (!anchor_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        anchor_ = p->box2d().CreateBody(&def);
    }
    return anchor_;
}

void Joints2D::OnFixedStep(World&, float) { CreatePending(); }

void Joints2D::CreatePending() {
    if (!pending_ || !physics()) return;
    // Cleared before the attempts, so that a failed one below can set it again for the next step.
    pending_ = false;
    std::vector<Joint2D*> waiting;
    for (Joint2D* j : joints_) {
        if (!j->joint_) waiting.push_back(j);
    }
    for (Joint2D* j : waiting) {
        if (j->abandoned_ || j->gameObject()->isDestroying()) continue;
        // A handle that was set but no longer resolves means the body was destroyed. A handle that
        // was never set is a joint to the world and passes.
        bool connectedGone = !(j->connectedBody.handle() == ObjectHandle{}) && !j->connectedBody;
        if (connectedGone) {
            j->abandoned_ = true;
            world_.Destroy(j);  // its other end is gone for good: nothing stays pinned to it
            continue;
        }
        if (j->connectedBody.get() == j->attachedRigidbody()) {
            Log::Error("Joint on '" + j->gameObject()->name + "' is connected to its own body; it is removed");
            j->abandoned_ = true;
            world_.Destroy(j);
            continue;
        }
        if (!j->TryCreate(*this)) pending_ = true;
    }
}

size_t Joints2D::jointCount() const {
    return static_cast<size_t>(std::count_if(joints_.begin(), joints_.end(), [](const Joint2D* j) {
        return j->joint() != nullptr;
    }));
}

void Joints2D::Add(Joint2D* joint) {
    joint->listIndex_ = static_cast<int>(joints_.size());
    joints_.push_back(joint);
    pending_ = true;
}

void Joints2D::Remove(Joint2D* joint) {
    if (joint->listIndex_ < 0) return;
    size_t index = static_cast<size_t>(joint->listIndex_);
    // Fills the gap with the last entry instead of shifting the rest, so list order is not kept.
    // When the joint is itself the last entry it is written over itself, which is why its index is
    // reset to -1 only at the end.
    joints_[index] = joints_.back();
    joints_[index]->listIndex_ = static_cast<int>(index);
    joints_.pop_back();
    joint->listIndex_ = -1;
}

}  // namespace vs
