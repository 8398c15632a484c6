/*
 * Decides whether a control can be used and pushes the matching tint to its graphic. RefreshTints
 * walks the world's list of enabled controls; Awake and OnDisable tint directly, because a
 * disabled control is not in that list.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"

namespace vs {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

Color Selectable::CurrentTint() const {
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

namespace {

// The world's list of enabled controls.
int SelectableList() {
    // Allocated once on first use, so every world uses the same id.
    static const int id = World::NewComponentListId();
    return id;
}

void Tint(const Selectable& s) {
    if (Graphic* g = s.targetGraphic.get()) g->SetTint(s.CurrentTint());
}

}  // namespace

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    if (!enabled()) Tint(*this);  // a control that starts off shows it
}

void Selectable::OnEnable() { world().JoinComponentList(SelectableList(), this); }

void Selectable::OnDisable() {
    world().LeaveComponentList(SelectableList(), this);
    Tint(*this);
}

void Selectable::RefreshTints(const World& world) {
    // The cast holds because only OnEnable adds to this list, and it adds Selectables.
    for (Component* c : world.componentList(SelectableList())) Tint(*static_cast<Selectable*>(c));
}

}  // namespace vs
