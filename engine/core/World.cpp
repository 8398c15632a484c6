/*
 * Owns the game objects of one world and drives them through a frame. New objects are built
 * detached, then Adopt enters them in order_ and delivers Awake and OnEnable; order_ holds
 * creation order, which the hook walks follow. Frame runs starts, fixed steps, Update, routines,
 * invokes and LateUpdate, and then carries out queued destruction and a pending scene load.
 * Destruction has two stages: DestroyNow runs the hooks and clears live_, while FlushDestroys
 * frees the objects. Hook lists shorten the walks and are rebuilt when their version no longer
 * matches walkVersion_.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include "engine/content/SceneManager.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/LayoutStamp.h"
#include "engine/core/Log.h"

namespace vs {

namespace {
thread_local World* gCurrent = nullptr;  // worlds on other threads (the solver) have their own
// Bounds the catch-up work after a hitch: at time scale 1 and a 0.02 s step, one frame runs at
// most 17 fixed steps.
constexpr float kMaxFrameTime = 1.f / 3.f;
}  // namespace

World* World::Current() { return gCurrent; }

World::World(WorldOptions options)
    : assetRoot_(options.assetRoot.empty() ? std::string(VS_SOURCE_ASSETS) : options.assetRoot),
      random_(options.seed),
      routines_(std::make_unique<RoutineScheduler>(*this)),
      scenes_(std::make_unique<SceneManager>(*this)),
      templates_(std::make_unique<TemplateLibrary>(*this)),
      activeScene_(std::make_unique<Scene>("", -1)) {
    gCurrent = this;
}

World::~World() {
    World* previous = gCurrent;
    // Hooks reach their world through Current(), so this one must be current while they run, even
    // if another world was created later on the thread.
    gCurrent = this;
    // Everything goes: hooks that run while one root is torn down must see the others as going too.
    for (GameObject* o : order_) o->destroyRequested_ = true;
    // Only roots are passed on, because DestroyNow takes the whole subtree. The routine scheduler
    // has to outlive this loop, as DestroyNow stops routines through it.
    for (GameObject* o : order_) {
        if (o->live_ && !o->transform()->parent()) DestroyNow(o);
    }
    order_.clear();
    owned_.clear();
    routines_.reset();
    services_.clear();
    gCurrent = previous == this ? nullptr : previous;
}

// The object is owned but not yet in order_ and not live, so walks, searches and Deliver pass over
// it until Adopt. One that is not adopted goes back through DiscardDetached.
GameObject* World::CreateDetached(std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(this));
    GameObject* raw = object.get();
    raw->name = std::move(name);
    owned_.emplace(raw, std::move(object));
    return raw;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    GameObject* object = CreateDetached(std::move(name));
    // The parent is set before Adopt so that Register can take over the parent's scene and Awake
    // already sees the hierarchy.
    if (parent) object->transform()->SetParent(parent, false);
    Adopt({object});
    return object;
}

// A new object only ever joins the next walk, and at the end of order_, where it moves nobody's place.
void World::Register(GameObject* object) {
    if (object->behaviours_ > 0) HookListsStale();
    object->live_ = true;
    object->creationIndex_ = nextCreationIndex_++;
    startsPending_ = true;
    // A child joins its parent's scene, so something created under a kept object is kept as well.
    // Without a parent, or when the parent has no scene yet, the active scene is used.
    Scene* parentScene = nullptr;
    if (Transform* p = object->transform()->parent()) parentScene = p->gameObject()->scene_;
    object->scene_ = parentScene ? parentScene : activeScene_.get();
    order_.push_back(object);
    // Parents enter order_ before their children; FlushDestroys relies on this when it frees in
    // reverse.
    for (Transform* child : object->transform()->children()) Register(child->gameObject());
}

// Two passes: every root and its descendants are registered before the first Awake runs, so a hook
// can already find the other objects of the same batch.
void World::Adopt(const std::vector<GameObject*>& roots) {
    LayoutStamp::Touch();
    for (GameObject* root : roots) Register(root);
    for (GameObject* root : roots) Deliver(root);
}

void World::DiscardDetached(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> all;
    for (GameObject* root : roots) {
        all.push_back(root);
        // Starts at the root just pushed and grows the list while reading it, which collects the
        // subtree with parents first. Erasing backwards then frees children before parents. No
        // hooks are called here, since Deliver has not run for these objects.
        for (size_t i = all.size() - 1; i < all.size(); ++i) {
            for (Transform* child : all[i]->transform()->children()) all.push_back(child->gameObject());
        }
    }
    for (auto it = all.rbegin(); it != all.rend(); ++it) owned_.erase(*it);
}

// Keeps the template's own placement, relative to the parent when there is one.
GameObject* World::Instantiate(const Template& original, Transform* parent) {
    GameObject* root = templates_->Build(original);
    if (!root) return nullptr;
    if (parent) root->transform()->SetParent(parent, false);
    Adopt({root});
    return root;
}

GameObject* World::Instantiate(const Template& original, Vector3 position, float rotation, Transform* parent) {
    GameObject* root = templates_->Build(original);
    if (!root) return nullptr;
    if (parent) root->transform()->SetParent(parent, false);
    // Set after parenting, so both values are world values whatever the parent's pose, and before
    // Adopt, so Awake sees the final placement.
    root->transform()->SetPosition(position);
    root->transform()->SetRotation(rotation);
    Adopt({root});
    return root;
}

void World::NotifyActivation(GameObject* object) { Deliver(object); }

// Brings the object and its descendants in line with their current active state, calling only the
// hooks whose recorded state differs. Each flag is changed before its hook runs, so a nested
// Deliver from inside the hook does not call it twice.
void World::Deliver(GameObject* object) {
    if (!object->live_) return;
    if (object->behaviours_ > 0) {
        // An object created since the running walk began is not visited by that walk, so only the
        // lists need rebuilding. An older one may still lie ahead, so the walk itself must be
        // told.
        if (object->creationIndex_ >= walkFirstUnseen_) HookListsStale();
        else WalkChanged();
    }
    startsPending_ = true;
    bool now = object->activeInHierarchy();
    if (now && !object->wokenInHierarchy_) {
        object->wokenInHierarchy_ = true;
        object->awakeDone_ = true;
    } else if (!now && object->wokenInHierarchy_) {
        object->wokenInHierarchy_ = false;
    }
    auto& comps = object->components_;
    // Indexed with the size read again each time, because a hook may add components and move the
    // vector's storage.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->destroyRequested_) continue;
        if (object->wokenInHierarchy_) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (!object->wokenInHierarchy_) return;  // Awake switched its own object off
            // Components that are not behaviours have no enabled switch here and count as enabled.
            bool wantEnabled = !c->IsBehaviour() || static_cast<Behaviour*>(c)->enabled_;
            if (wantEnabled && !c->enabledNotified_) {
                c->enabledNotified_ = true;
                c->OnEnable();
            } else if (!wantEnabled && c->enabledNotified_) {
                c->enabledNotified_ = false;
                c->OnDisable();
            }
        } else {
            if (c->enabledNotified_) {
                c->enabledNotified_ = false;
                c->OnDisable();
            }
            // Switching the object off ends its behaviours' routines; disabling just the
            // behaviour, in the branch above, leaves them running.
            if (c->IsBehaviour()) routines_->StopAll(c->handle());
        }
    }
    // Children are copied: a hook may re-parent.
    std::vector<Transform*> children = object->transform()->children();
    for (Transform* child : children) Deliver(child->gameObject());
}

void World::Destroy(GameObject* object, float delay) {
    if (!object) return;
    // The entry holds a handle, so a target that is gone by then is simply skipped. Due time
    // counts from frameTime, which fixed steps do not move: at 10.0 with delay 2 it falls due at
    // 12.0, and a negative delay counts as 0.
    pendingDestroys_.push_back({object->handle(), static_cast<double>(time_.frameTime) + std::max(0.f, delay)});
    if (delay <= 0.f) MarkForDestroy(object);
}

void World::Destroy(Component* component, float delay) {
    if (!component) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Destroying a Transform is not allowed; destroy its GameObject instead.");
        return;
    }
    // The component's destroyRequested_ flag stays clear here, because DestroyComponentNow returns
    // at once when it finds it set.
    pendingDestroys_.push_back({component->handle(), static_cast<double>(time_.frameTime) + std::max(0.f, delay)});
}

void World::MarkForDestroy(GameObject* object) {
    object->destroyRequested_ = true;
    for (Transform* child : object->transform()->children()) MarkForDestroy(child->gameObject());
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Climbs to the root, because UnloadSceneObjects judges a whole hierarchy by its root's scene.
    GameObject* root = object;
    while (Transform* p = root->transform()->parent()) root = p->gameObject();
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene_ = &keepAliveScene_;
        for (Transform* child : o->transform()->children()) stack.push_back(child->gameObject());
    }
}

void World::DestroyComponentNow(Component* c) {
    GameObject* owner = c->gameObject();
    if (c->destroyRequested_) return;
    // Set before any hook, so a hook that leads back here for the same component returns early.
    c->destroyRequested_ = true;
    LayoutStamp::Touch();
    WalkChanged();
    if (c->enabledNotified_) {
        c->enabledNotified_ = false;
        c->OnDisable();
    }
    if (c->IsBehaviour()) {
        routines_->StopAll(c->handle());
        CancelInvokes(static_cast<Behaviour*>(c), nullptr);
    }
    // A component that never received Awake gets no OnDestroy either.
    if (c->awoken_) c->OnDestroy();
    auto& comps = owner->components_;
    // The position is looked up after the hooks, which may have added or removed other components.
    // Erasing the entry ends the component, so c must not be used afterwards.
    auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == c; });
    if (it != comps.end()) {
        if (c->IsBehaviour()) --owner->behaviours_;
        comps.erase(it);
    }
}

// Runs the teardown hooks for the object and all its descendants and marks them dead. The memory
// stays until FlushDestroys, so pointers held by callers further up the stack remain valid for
// now.
void World::DestroyNow(GameObject* object) {
    if (!object->live_) return;
    LayoutStamp::Touch();
    WalkChanged();
    std::vector<GameObject*> subtree{object};
    for (size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->destroyRequested_ = true;
        for (Transform* child : subtree[i]->transform()->children()) subtree.push_back(child->gameObject());
    }
    // The whole subtree is disabled before the first OnDestroy, so no OnDestroy runs while a
    // sibling or child is still enabled.
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            if (c->enabledNotified_) {
                c->enabledNotified_ = false;
                c->OnDisable();
            }
            if (c->IsBehaviour()) {
                routines_->StopAll(c->handle());
                CancelInvokes(static_cast<Behaviour*>(c.get()), nullptr);
            }
        }
    }
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // The component's flag makes OnDestroy run once, even if the component was already
            // being destroyed on its own.
            if (c->awoken_ && !c->destroyRequested_) {
                c->destroyRequested_ = true;
                c->OnDestroy();
            }
        }
        o->live_ = false;
        o->wokenInHierarchy_ = false;
    }
    // Only the top is unlinked, so a surviving parent keeps no pointer to it. Links inside the
    // subtree can stay, as all of it is freed together.
    if (Transform* p = object->transform()->parent()) {
        auto& siblings = const_cast<std::vector<Transform*>&>(p->children());
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object->transform()), siblings.end());
        object->transform()->parent_ = nullptr;
    }
    // Dead entries stay in order_ until FlushDestroys, since callers such as the destructor are
    // looping over it.
    orderDirty_ = true;
}

void World::FlushDestroys() {
    // Destroy handlers may destroy more; keep going until nothing due is left (bounded for safety).
    for (int round = 0; round < 16 && !pendingDestroys_.empty(); ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroys_) {
            (p.time <= static_cast<double>(time_.frameTime) ? due : later).push_back(p);
        }
        // Replaced before any handler runs, so destroys requested by handlers join the new list
        // and are picked up by the next round. What is still pending after 16 rounds waits for the
        // next call.
        pendingDestroys_ = std::move(later);
        if (due.empty()) break;
        for (auto& p : due) {
            Object* target = ObjectRegistry::Get(p.target);
            if (!target) continue;
            if (auto* go = dynamic_cast<GameObject*>(target)) {
                // An object that died with its parent earlier in this flush still resolves through
                // its handle, because it is not freed yet; live_ tells it apart.
                if (go->live_) DestroyNow(go);
            } else if (auto* c = dynamic_cast<Component*>(target)) {
                if (c->gameObject()->live_) DestroyComponentNow(c);
            }
        }
    }
    if (!orderDirty_) return;
    WalkChanged();
    std::vector<GameObject*> dead;
    auto keep = std::remove_if(order_.begin(), order_.end(), [&](GameObject* o) {
        if (o->live_) return false;
        dead.push_back(o);
        return true;
    });
    order_.erase(keep, order_.end());
    // Parents after children: a child's transform must not outlive the bookkeeping of its parent.
    for (auto it = dead.rbegin(); it != dead.rend(); ++it) owned_.erase(*it);
    orderDirty_ = false;
}

void World::UnloadSceneObjects() {
    // Roots are collected first, because the hooks run by DestroyNow may append to order_ and
    // invalidate a loop over it.
    std::vector<GameObject*> roots;
    for (GameObject* o : order_) {
        if (o->live_ && !o->transform()->parent() && o->scene_ != &keepAliveScene_) roots.push_back(o);
    }
    for (GameObject* r : roots) MarkForDestroy(r);  // the whole scene is going, not one root at a time
    for (GameObject* r : roots) DestroyNow(r);
    FlushDestroys();
    for (auto& s : services_) s->OnSceneUnloaded(*this);
}

// The counter is shared by all worlds and atomic, since worlds on different threads may ask for a
// slot at the same time.
int World::NewServiceSlot() {
    static std::atomic<int> next{0};
    return next++;
}

int World::NewComponentListId() {
    static std::atomic<int> next{0};
    return next++;
}

std::vector<Component*>& World::componentList(int id) {
    // Growing can move the lists, so a reference returned earlier must not be kept across a call
    // with a new, higher id.
    if (static_cast<size_t>(id) >= componentLists_.size()) componentLists_.resize(static_cast<size_t>(id) + 1);
    return componentLists_[static_cast<size_t>(id)];
}

const std::vector<Component*>& World::componentList(int id) const {
    // The const overload cannot grow the table, so an id nobody has used yet reads as this shared
    // empty list.
    static const std::vector<Component*> kEmpty;
    return static_cast<size_t>(id) < componentLists_.size() ? componentLists_[static_cast<size_t>(id)] : kEmpty;
}

void World::JoinComponentList(int id, Component* component) {
    auto& list = componentList(id);
    // Joining twice leaves one entry, so a single LeaveComponentList undoes it.
    if (std::find(list.begin(), list.end(), component) == list.end()) list.push_back(component);
}

void World::LeaveComponentList(int id, Component* component) {
    auto& list = componentList(id);
    list.erase(std::remove(list.begin(), list.end(), component), list.end());
}

// Frees the previous scene. Objects hold plain pointers to their scene, so those belonging to it
// must be unloaded first.
void World::SetActiveScene(std::unique_ptr<Scene> scene) { activeScene_ = std::move(scene); }

GameObject* World::Find(const std::string& name) const {
    for (GameObject* o : order_) {
        if (o->live_ && o->name == name && o->activeInHierarchy()) return o;
    }
    return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    for (GameObject* o : order_) {
        if (o->live_ && o->tag == tag && o->activeInHierarchy()) return o;
    }
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : order_) {
        if (o->live_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o);
    }
    return out;
}

// Visits the enabled behaviours of live, active objects in creation order. Objects created during the walk
// wait for the next one; an object switched off by a hook is left at once. Starts at a given place when a
// list walk hands over to it.
template <class F>
void World::VisitEnabledBehaviours(F&& fn, size_t firstObject, size_t firstComponent, size_t objectCount) {
    size_t count = std::min(objectCount, order_.size());
    for (size_t i = firstObject; i < count; ++i) {
        GameObject* o = order_[i];
        if (!o->live_ || !o->wokenInHierarchy_ || o->behaviours_ == 0) continue;
        // The starting component applies only to the first object. A list walk that stopped at
        // object 4, component 2 resumes at object 4, component 3, and object 5 begins at component
        // 0.
        for (size_t k = i == firstObject ? firstComponent : 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (!c->IsBehaviour() || c->destroyRequested_) continue;
            auto* b = static_cast<Behaviour*>(c);
            if (b->enabled_) fn(*b);
            if (!o->wokenInHierarchy_) break;
        }
    }
}

void World::NoteDefaultHook(const Behaviour& behaviour, Hook hook) {
    uint32_t id = behaviour.dynamicTypeId();
    auto bit = static_cast<uint8_t>(1u << static_cast<unsigned>(hook));
    if (id >= defaultHooks_.size()) defaultHooks_.resize(id + 1, 0);
    // Leaving early when the bit is known keeps repeated reports from forcing a rebuild each time.
    if (defaultHooks_[id] & bit) return;
    defaultHooks_[id] |= bit;
    // Only the list's version is reset; walkVersion_ stays, so a walk in progress carries on
    // undisturbed.
    hookListVersions_[static_cast<size_t>(hook)] = 0;  // the next walk leaves the class out
}

// The walk of VisitEnabledBehaviours as it stands now, kept as a list per hook. One pass fills all three:
// whatever moved the walk usually made every list stale.
void World::BuildHookLists() {
    for (auto& list : hookLists_) list.clear();
    for (size_t i = 0; i < order_.size(); ++i) {
        GameObject* o = order_[i];
        if (!o->live_ || !o->wokenInHierarchy_ || o->behaviours_ == 0) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (!c->IsBehaviour() || c->destroyRequested_ || !static_cast<Behaviour*>(c)->enabled_) continue;
            uint32_t id = c->dynamicTypeId();
            // A type with nothing noted is assumed to implement every hook and goes into all the
            // lists.
            uint8_t none = id < defaultHooks_.size() ? defaultHooks_[id] : 0;
            // The two indices record the place in the full walk, which RunHook needs to hand over.
            // Behaviours not yet started are listed too and filtered at call time, so a Start does
            // not make the lists stale.
            HookEntry entry{static_cast<Behaviour*>(c), static_cast<uint32_t>(i), static_cast<uint32_t>(k)};
            for (size_t h = 0; h < kHookCount; ++h) {
                if (!(none & (1u << h))) hookLists_[h].push_back(entry);
            }
        }
    }
    for (uint64_t& v : hookListVersions_) v = walkVersion_;
}

// Calls one hook of every started behaviour the walk visits, from the list while nothing changes; a hook that
// changes what the walk visits (creates, destroys, switches on or off) hands the rest over to the full walk
// from the place it reached, so the order and the set stay the same as the full walk's.
void World::RunHook(Hook hook) {
    auto h = static_cast<size_t>(hook);
    if (hookListVersions_[h] != walkVersion_) BuildHookLists();
    auto call = [hook](Behaviour& b) {
        if (!b.started_) return;
        switch (hook) {
            case Hook::FixedUpdate: b.FixedUpdate(); break;
            case Hook::Update: b.Update(); break;
            case Hook::LateUpdate: b.LateUpdate(); break;
        }
    };
    const uint64_t version = walkVersion_;
    // Fixes the end of the walk before any hook runs, so objects appended by hooks are left for
    // the next one.
    const size_t objectCount = order_.size();
    walkFirstUnseen_ = nextCreationIndex_;
    const std::vector<HookEntry>& list = hookLists_[h];
    for (size_t n = 0; n < list.size(); ++n) {
        HookEntry at = list[n];
        call(*at.behaviour);
        if (walkVersion_ != version) {
            VisitEnabledBehaviours(call, at.object, at.component + 1, objectCount);
            break;
        }
    }
    // Outside a walk no creation index reaches this value, so Deliver then reports a change to the
    // walk for any object.
    walkFirstUnseen_ = UINT64_MAX;
}

// Skipped while nothing could have made a behaviour startable since the last walk; whatever does so during
// this walk asks for the next one.
void World::RunPendingStarts() {
    if (!startsPending_) return;
    startsPending_ = false;
    VisitEnabledBehaviours([](Behaviour& b) {
        if (b.started_) return;
        // Set before the call, so a nested pass started from within Start would not start the
        // behaviour again.
        b.started_ = true;
        b.Start();
    });
}

void World::ScheduleInvoke(Behaviour* owner, const std::string& name, float delay, float rate) {
    invokes_.push_back({owner->handle(), name, static_cast<double>(time_.frameTime) + std::max(0.f, delay), rate});
}

void World::CancelInvokes(Behaviour* owner, const std::string* name) {
    for (auto& inv : invokes_) {
        // Entries are only marked, because RunInvokes may be looping by index further up the
        // stack; it erases them at its end. A null name cancels all of the owner's invokes.
        if (inv.owner == owner->handle() && (!name || inv.name == *name)) inv.cancelled = true;
    }
}

bool World::HasInvoke(const Behaviour* owner, const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& inv) {
        return !inv.cancelled && inv.owner == owner->handle() && inv.name == name;
    });
}

void World::RunInvokes() {
    double now = time_.frameTime;
    // Invokes scheduled by the methods called below land past this count and wait for the next
    // frame, even with zero delay.
    size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        if (invokes_[i].cancelled || invokes_[i].time > now) continue;
        auto* owner = dynamic_cast<Behaviour*>(ObjectRegistry::Get(invokes_[i].owner));
        // Copied, because the called method may schedule another invoke and move the vector's
        // storage.
        std::string name = invokes_[i].name;
        // A negative rate means a single call. A repeat advances from its due time, not from now,
        // so it does not drift: due at 1.0 with rate 0.5 and run at 1.01, it is next due at 1.5.
        // Updating before the call lets the method cancel or reschedule itself.
        if (invokes_[i].rate >= 0.f) {
            invokes_[i].time += std::max(invokes_[i].rate, 1e-3f);
        } else {
            invokes_[i].cancelled = true;
        }
        if (!owner) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (!TypeRegistry::Instance().Call(*owner, name, {})) {
            Log::Warning("Trying to Invoke method: " + TypeRegistry::Instance().TypeNameOf(*owner) + "." + name +
                         " couldn't be called.");
        }
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const PendingInvoke& p) { return p.cancelled; }),
                   invokes_.end());
}

void World::ContinueInForkedChild() {
    for (auto& s : services_) s->OnForkedChild(*this);
}

void World::Frame(float realDeltaSeconds) {
    gCurrent = this;
    TimeState& t = time_;
    ++t.frameCount;
    mainThread_.Drain();
    for (auto& s : services_) s->OnInput(*this);

    // Game time uses the capped duration while realtimeSinceStartup takes the full one: a 2 s
    // stall adds 2 s to real time but a third of a second to unscaled time. Negative input counts
    // as 0 in both.
    float unscaled = std::min(std::max(realDeltaSeconds, 0.f), kMaxFrameTime);
    t.realtimeSinceStartup += std::max(realDeltaSeconds, 0.f);
    t.unscaledDeltaTime = unscaled;
    t.unscaledTime += unscaled;
    t.frameDeltaTime = unscaled * t.timeScale;
    t.frameTime += t.frameDeltaTime;
    t.time = t.frameTime;
    t.deltaTime = t.frameDeltaTime;

    RunPendingStarts();
    fixedAccumulator_ += t.frameDeltaTime;
    // Whole steps are consumed and the remainder carries over: at 1/60 s per frame and a 0.02 s
    // step, the first frame runs none and the second runs one, leaving about 0.0133 s. The check
    // for a positive step prevents an endless loop.
    while (fixedAccumulator_ >= t.fixedDeltaTime && t.fixedDeltaTime > 0.f) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        t.inFixedStep = true;
        t.fixedTime += t.fixedDeltaTime;
        // Inside a step, time and deltaTime show the fixed clock, so game code reads the same
        // fields in FixedUpdate; the frame's values are put back after the loop.
        t.time = t.fixedTime;
        t.deltaTime = t.fixedDeltaTime;
        RunHook(Hook::FixedUpdate);
        for (auto& s : services_) s->OnFixedStep(*this, t.fixedDeltaTime);
        t.inFixedStep = false;
    }
    t.time = t.frameTime;
    t.deltaTime = t.frameDeltaTime;

    // Behaviours created during the fixed steps get their Start here, ahead of their first Update
    // in the same frame.
    RunPendingStarts();
    RunHook(Hook::Update);
    routines_->Resume();
    for (auto& s : services_) s->OnAnimate(*this, t.deltaTime, t.unscaledDeltaTime);
    RunInvokes();
    RunHook(Hook::LateUpdate);

    for (auto& s : services_) s->OnEndOfFrame(*this);
    // Runs after the last gameplay hooks and before the scene load and drawing, so objects
    // destroyed this frame are gone when services render.
    FlushDestroys();
    const Scene* sceneBefore = activeScene_.get();
    scenes_->ApplyPendingLoad();
    // A scene loaded now is drawn at once: its set-up must run first, or the unprepared scene flashes
    // (hidden panels shown, default labels).
    if (activeScene_.get() != sceneBefore) RunPendingStarts();
    for (auto& s : services_) s->OnRender(*this);
}

}  // namespace vs
