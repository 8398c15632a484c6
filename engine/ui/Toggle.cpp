/*
 * Holds a switch's state and keeps its graphic in step; clicks and both setters all go through
 * Set.
 */
#include "engine/ui/Toggle.h"

namespace vs {

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    bool changed = on != isOn_;
    isOn_ = on;
    // Runs even without a change, and before the listeners, so they find the graphic already
    // updated.
    ShowGraphic();
    if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetShownAlpha(isOn_ ? 1.f : 0.f);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::OnPointerClick(Vector2) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace vs
