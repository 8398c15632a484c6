/*
 * Builds a game object around its transform, which goes first in the component list, and tells the
 * world about changes that can affect activation. SetActive, AttachComponent and OnParentChanged
 * update local state before calling World::NotifyActivation, and only a live object notifies.
 * Whether an object is active in the hierarchy is not stored here but found by walking up the
 * parents, so one inactive ancestor is enough to make it false.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/LayoutStamp.h"
#include "engine/core/World.h"

namespace vs {

GameObject::GameObject(World* world) : world_(world) {
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform_ = transform.get();
    transform_->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go before the transform so that nothing they touch while dying is gone yet.
    while (components_.size() > 1) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (!t->gameObject()->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    LayoutStamp::Touch();
    if (live_) world_->NotifyActivation(this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (raw->IsBehaviour()) ++behaviours_;
    LayoutStamp::Touch();
    if (live_ && wokenInHierarchy_) world_->NotifyActivation(this);
    return raw;
}

void GameObject::OnParentChanged() {
    if (live_) world_->NotifyActivation(this);
}

Transform* Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }

bool Component::isActiveAndEnabled() const {
    if (!gameObject_->activeInHierarchy()) return false;
    return !IsBehaviour() || static_cast<const Behaviour*>(this)->enabled();
}

}  // namespace vs
