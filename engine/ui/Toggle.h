#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace vs {

// An on/off switch: a click flips isOn while it is interactable. `graphic` (the check mark) is shown while
// on and hidden while off. onValueChanged runs with the new state whenever SetIsOn changes it.
class Toggle final : public Selectable {
public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Notifies only when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void OnPointerClick(Vector2 screenPoint) override;

private:
    friend void RegisterUiTypes();
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = true;
};

}  // namespace vs
