#pragma once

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
    virtual bool IsBehaviour() const { return false; }
    // Effective state: a plain component is enabled whenever its object is active in the hierarchy.
    bool isActiveAndEnabled() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool enabledNotified_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyRequested_ = false;
};

}  // namespace vs
