/*
 * Works out the alpha, interactability and ray blocking that hold for an object by walking from it
 * up through its parents and folding in the live groups it meets. Groups join a per-world list
 * when enabled and leave it when disabled; the walk uses that list to pass over objects that hold
 * none. The three questions differ only in the function they hand to the walk.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace vs {

namespace {

int GroupList() {
    static const int id = World::NewComponentListId();
    return id;
}

// Calls fn for each live group from `object` upwards; stops after a group that ignores its parents or when
// fn returns false.
template <class Fn>
void ForEachGroup(const GameObject& object, Fn fn) {
    // With no live group, callers keep their starting values: alpha 1, flags true.
    const std::vector<Component*>& live = object.world().componentList(GroupList());
    if (live.empty()) return;
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        const GameObject* holder = t->gameObject();
        if (std::none_of(live.begin(), live.end(), [&](const Component* g) { return g->gameObject() == holder; })) {
            continue;
        }
        bool stop = false;
        // Walked for every control every frame: no list is built.
        for (const auto& c : t->gameObject()->components()) {
            const auto* g = ComponentCast<CanvasGroup>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            if (!fn(*g)) return;
            stop = stop || g->ignoreParentGroups;
        }
        // Checked after all the object's components, so another group beside one that ignores its
        // parents still counts.
        if (stop) return;
    }
}

}  // namespace

void CanvasGroup::OnEnable() { world().JoinComponentList(GroupList(), this); }
void CanvasGroup::OnDisable() { world().LeaveComponentList(GroupList(), this); }

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= Mathf::Clamp01(g.alpha);
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    // The lambda assigns and returns the flag, so the first false ends the walk.
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
    return allowed;
}

}  // namespace vs
