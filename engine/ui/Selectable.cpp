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

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::RefreshTints(const World& world) {
    for (GameObject* go : world.objects()) {
        if (!go->activeInHierarchy()) continue;
        go->ForEachComponent<Selectable>([](Selectable* s) {
            if (Graphic* g = s->targetGraphic.get()) g->SetTint(s->CurrentTint());
        });
    }
}

}  // namespace vs
