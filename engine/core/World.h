#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WorldService.h"

namespace vs {

class SceneManager;
class TemplateLibrary;
struct Template;

struct WorldOptions {
    std::string assetRoot;  // folder holding build.json, scenes/, templates/ ...; empty: the source tree's
    uint32_t seed = 0;
};

// Owns every object, the clock, the routines, the services and the scene manager, and runs the frame.
// Main thread only. The most recently constructed World is the current one; static accessors (Time,
// Random::RangeF) read it.
class World final {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    // Creates an active, awake object in the active scene (components added later wake at once).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Builds the template at a world position and z rotation; Awake runs at once, Start before its first
    // Update. Returns null (and logs) for an empty template.
    GameObject* Instantiate(const Template& original, Vector3 position, float rotation = 0.f,
                            Transform* parent = nullptr);
    // Without a position: the template's own local placement, under `parent` when given.
    GameObject* Instantiate(const Template& original, Transform* parent = nullptr);

    // Deferred: the object (and its children) stays readable until the end of this frame, or of the frame in
    // which `delay` seconds of game time have passed.
    void Destroy(GameObject* object, float delay = 0.f);
    void Destroy(Component* component, float delay = 0.f);
    // Keeps the object (a root) alive across scene loads.
    void DontDestroyOnLoad(GameObject* object);

    GameObject* Find(const std::string& name) const;  // active objects only
    GameObject* FindWithTag(const std::string& tag) const;
    // Active objects with the tag, in creation (scene-file) order.
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Every live object in creation order (including inactive ones and ones marked for destroy).
    const std::vector<GameObject*>& objects() const { return order_; }

    // Runs one frame of `realDeltaSeconds` of real time (see the frame order in the architecture notes).
    void Frame(float realDeltaSeconds);
    // Call first thing in the child of a fork() made between frames (see WorldService::OnForkedChild); the
    // child then goes on from this frame exactly as the parent would.
    void ContinueInForkedChild();

    // Game time not yet simulated: what is left of the frame after its fixed steps (0 to fixedDeltaTime).
    float fixedStepRemainder() const { return fixedAccumulator_; }
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RoutineScheduler& routines() { return *routines_; }
    Random& random() { return random_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    SceneManager& scenes() { return *scenes_; }
    TemplateLibrary& templates() { return *templates_; }
    const std::string& assetRoot() const { return assetRoot_; }
    Scene& activeScene() { return *activeScene_; }

    // Lists that engine systems walk each frame instead of every object: a component joins its list when it
    // is enabled and leaves when it is disabled (see Canvas, Selectable). Unordered; sort by the objects'
    // creationIndex where order matters. Ids come from NewComponentListId, once per kind, for every World.
    static int NewComponentListId();
    std::vector<Component*>& componentList(int id);
    const std::vector<Component*>& componentList(int id) const;
    void JoinComponentList(int id, Component* component);
    void LeaveComponentList(int id, Component* component);

    template <class T, class... Args>
    T& AddService(Args&&... args);
    template <class T>
    T* GetService() const;

    // --- used by the content loader and the scene manager ---
    // A new object that is not part of the world yet: no updates, not found, never woken until Adopt.
    GameObject* CreateDetached(std::string name);
    // Makes detached objects (roots with their children) live and wakes the active ones.
    void Adopt(const std::vector<GameObject*>& roots);
    // Deletes detached objects that never became live (a rejected scene file).
    void DiscardDetached(const std::vector<GameObject*>& roots);
    void SetActiveScene(std::unique_ptr<Scene> scene);
    // Destroys every object that is not kept alive, at once (OnDestroy runs).
    void UnloadSceneObjects();

    // --- used by components ---
    // The per-frame hooks a class may leave out (see Behaviour).
    enum class Hook : uint8_t { FixedUpdate, Update, LateUpdate };
    // Called by Behaviour's own empty hook: the behaviour's class has none, and the walks may skip it.
    void NoteDefaultHook(const Behaviour& behaviour, Hook hook);
    void NotifyActivation(GameObject* object);
    void ScheduleInvoke(Behaviour* owner, const std::string& name, float delay, float rate);
    void CancelInvokes(Behaviour* owner, const std::string* name);
    bool HasInvoke(const Behaviour* owner, const std::string& name) const;

private:
    struct PendingDestroy {
        ObjectHandle target;
        double time;
    };
    struct PendingInvoke {
        ObjectHandle owner;
        std::string name;
        double time;
        float rate;  // < 0: once
        bool cancelled = false;
    };

    // Where a behaviour sits in the walk: its object's place in order_ and its own among the components.
    struct HookEntry {
        Behaviour* behaviour;
        uint32_t object;
        uint32_t component;
    };

    template <class F>
    void VisitEnabledBehaviours(F&& fn, size_t firstObject = 0, size_t firstComponent = 0,
                                size_t objectCount = SIZE_MAX);
    void RunPendingStarts();
    void RunHook(Hook hook);
    void BuildHookLists();
    // Anything that can change which behaviours a walk visits, or where they sit, moves this.
    void WalkChanged() { ++walkVersion_; }
    // For changes that only the next walk sees (an object newer than the walk in progress).
    void HookListsStale() {
        for (uint64_t& v : hookListVersions_) v = 0;
    }
    void RunInvokes();
    void FlushDestroys();
    void MarkForDestroy(GameObject* object);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void Register(GameObject* object);
    void Wake(GameObject* object);
    void Deliver(GameObject* object);

    std::string assetRoot_;
    TimeState time_;
    Random random_;
    MainThreadQueue mainThread_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::unique_ptr<Scene> activeScene_;
    Scene keepAliveScene_{"DontDestroyOnLoad", -1};

    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> order_;  // live objects in creation order
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<ObjectHandle> pendingComponentDestroys_;
    std::vector<PendingInvoke> invokes_;
    std::vector<std::vector<Component*>> componentLists_;
    uint64_t nextCreationIndex_ = 1;
    bool startsPending_ = false;  // a behaviour may be waiting for Start: set by whatever can make one
    float fixedAccumulator_ = 0.f;
    bool orderDirty_ = false;

    // Per hook, the behaviours a walk visits, less the classes known to have no such hook; valid while
    // walkVersion_ and the known classes are what they were built with.
    static constexpr size_t kHookCount = 3;
    std::vector<HookEntry> hookLists_[kHookCount];
    uint64_t hookListVersions_[kHookCount] = {};
    uint64_t walkVersion_ = 1;
    uint64_t walkFirstUnseen_ = UINT64_MAX;  // creation index from which the walk in progress sees no object
    std::vector<uint8_t> defaultHooks_;  // by dynamic type id: bit h set when the class has no hook h

    std::vector<std::unique_ptr<WorldService>> services_;
    // By service class, through a number each class draws once: services are looked up many times a frame.
    static int NewServiceSlot();
    template <class T>
    static int ServiceSlot() {
        static const int slot = NewServiceSlot();
        return slot;
    }
    std::vector<WorldService*> serviceBySlot_;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (GameObject* o : order_) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (GameObject* o : order_) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class T, class... Args>
T& World::AddService(Args&&... args) {
    auto service = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *service;
    auto slot = static_cast<size_t>(ServiceSlot<T>());
    if (slot >= serviceBySlot_.size()) serviceBySlot_.resize(slot + 1, nullptr);
    serviceBySlot_[slot] = service.get();
    services_.push_back(std::move(service));
    return ref;
}

template <class T>
T* World::GetService() const {
    auto slot = static_cast<size_t>(ServiceSlot<T>());
    return slot < serviceBySlot_.size() ? static_cast<T*>(serviceBySlot_[slot]) : nullptr;
}

}  // namespace vs
