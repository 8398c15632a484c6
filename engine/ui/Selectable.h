#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace vs {

class World;

// Base of the controls the pointer works (Button, Slider, Toggle). The EventSystem sends it the primary
// pointer's press, drag, release and click (press and release on the same control) when one of the graphics
// on its object or below it is the topmost one hit. A control that is not interactable still takes the
// pointer (it hides what lies under it) but does nothing with it.
//
// targetGraphic (by default the first graphic on the same object) is tinted normalColor, pressedColor while
// the pointer holds the control, or disabledColor while it is not interactable.
class Selectable : public Behaviour {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor{1.f, 1.f, 1.f, 1.f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};

    // interactable, active and enabled, and every CanvasGroup above allows interaction.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    Color CurrentTint() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Pointer hooks, called by the EventSystem at frame step 2 with screen positions.
    virtual void OnPointerDown(Vector2 /*screenPoint*/) {}
    virtual void OnDrag(Vector2 /*screenPoint*/) {}
    virtual void OnPointerUp(Vector2 /*screenPoint*/) {}
    virtual void OnPointerClick(Vector2 /*screenPoint*/) {}

    // Writes every enabled control's tint into its target graphic (before input routing and before drawing).
    // A control that is off keeps the tint it was given when it went off.
    static void RefreshTints(const World& world);

protected:
    Selectable() = default;

private:
    friend class EventSystem;
    bool pressed_ = false;
};

}  // namespace vs
