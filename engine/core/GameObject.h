#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace vs {

class World;
class Scene;

// A named thing in a scene: a Transform plus components. Owned by its World; create through
// World::CreateGameObject / Instantiate and remove through World::Destroy, never with delete.
class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    // True between Destroy and the end of the frame: still readable, about to go.
    bool isDestroying() const { return destroyRequested_; }
    // Increases with the order in which objects joined the world (scene-file order for a loaded scene).
    uint64_t creationIndex() const { return creationIndex_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Calls fn(T*) for each component of type T, without building a list (for per-frame paths).
    template <class T, class F>
    void ForEachComponent(F&& fn) const {
        for (const auto& c : components_) {
            if (auto* t = ComponentCast<T>(c.get())) fn(t);
        }
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Adds an already constructed component (used by the scene loader); wakes it when the object is awake.
    Component* AttachComponent(std::unique_ptr<Component> component);

    ~GameObject() override;

private:
    friend class World;
    friend class Transform;
    explicit GameObject(World* world);
    void OnParentChanged();
    void PropagateActivation();

    World* world_;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool awakeDone_ = false;    // objects built for validation never wake
    bool wokenInHierarchy_ = false;  // last activation state delivered to components
    bool destroyRequested_ = false;
    bool live_ = false;  // part of the world's update lists
    int behaviours_ = 0;  // behaviours among the components: an object without any is no frame walk's concern
    uint64_t creationIndex_ = 0;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children()) {
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children()) {
        for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace vs
