#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace vs {

// A push button: a click (press and release on it) runs onClick while it is interactable.
class Button final : public Selectable {
public:
    UiEvent<> onClick;

    void OnPointerClick(Vector2 screenPoint) override;
};

}  // namespace vs
