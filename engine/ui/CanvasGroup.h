#pragma once

#include "engine/core/Behaviour.h"

namespace vs {

class GameObject;

// Fades and locks a whole part of an interface (a panel): its alpha multiplies the alpha of every graphic
// below it, interactable = false makes every control below it non-interactable, and blocksRaycasts = false
// lets the pointer pass through every graphic below it to whatever lies underneath. Groups nest: alphas
// multiply and the flags AND down the hierarchy, up to a group with ignoreParentGroups. A disabled group, or
// one on an inactive object, counts as absent.
class CanvasGroup final : public Behaviour {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined values for `object`, over its own groups and those of its ancestors.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

private:
    // The world lists its live groups, so that the questions above, asked for every control and graphic
    // every frame, look only at the objects that hold one.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vs
