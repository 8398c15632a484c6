#pragma once

#include <cstdint>
#include <typeinfo>

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"

namespace vs {

class GameObject;
class Transform;
class World;

// Anything attached to a GameObject. Owned by its GameObject; destroyed with it. Constructors must have no
// side effects (templates are validated by building them without waking them); do set-up in Awake/OnEnable.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    World& world() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Engine hooks. Awake runs once when the object first becomes active in the hierarchy (at once for an
    // active Instantiate); OnEnable/OnDisable follow activation; OnDestroy runs when the deferred destroy lands.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // True for Behaviours, which can be switched off on their own.
    bool IsBehaviour() const { return isBehaviour_; }
    // Effective state: a plain component is enabled whenever its object is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // The concrete class's dense id (see ComponentCast).
    uint32_t dynamicTypeId() const {
        if (typeId_ == kNoTypeId) typeId_ = detail::DynamicTypeId(typeid(*this));
        return typeId_;
    }

protected:
    Component() = default;
    explicit Component(bool isBehaviour) : isBehaviour_(isBehaviour) {}

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool enabledNotified_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyRequested_ = false;
    bool isBehaviour_ = false;  // a flag, not a virtual call: the frame asks it of every component
    static constexpr uint32_t kNoTypeId = ~0u;
    mutable uint32_t typeId_ = kNoTypeId;  // found on first use: the constructor cannot see the final class
};

template <class T>
T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    // Per concrete class: 0 not asked yet, 1 is a T, 2 is not.
    static thread_local std::vector<uint8_t> answers;
    uint32_t id = component->dynamicTypeId();
    if (id >= answers.size()) answers.resize(id + 1, 0);
    uint8_t& answer = answers[id];
    if (answer == 0) answer = dynamic_cast<T*>(component) ? 1 : 2;
    if (answer == 2) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(component);
    } else {
        return dynamic_cast<T*>(component);  // an interface beside Component: the cast finds the sub-object
    }
}

}  // namespace vs
