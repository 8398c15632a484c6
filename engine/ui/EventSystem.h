#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldService.h"
#include "engine/ui/TextMeasurer.h"

namespace vs {

class Graphic;
class Selectable;

// The interface's per-world service (added right after InputService, so it runs at frame step 2 once this
// frame's input is known; scenes need no EventSystem object). Each frame it lays out every canvas, then
// routes the primary pointer (mouse button 0 or the primary finger) to the controls:
// - the pointer hits the topmost graphic under it that takes rays: canvases from the highest sortingOrder
//   down (equal orders: the later created first), inside a canvas the one drawn last first. A graphic
//   takes rays when it is active and enabled, has raycastTarget, and no CanvasGroup above it has
//   blocksRaycasts off; transparent graphics still take them.
// - the control is the nearest active, enabled Selectable on the hit graphic's object or above it. Press
//   goes to that control; while the pointer stays down it gets drags; the release goes to the pressed
//   control, and a click follows when the release hits the same control and it is interactable then.
// Listeners therefore run at frame step 2, before any Update. The raw input stays as it is: behaviours still
// see every press, also those that a control took (ask IsPointerOverUI to tell them apart).
//
// It also owns the TextMeasurer that Text labels measure with (the headless estimate until the window code
// installs the font backend). Owned by the World; main thread only.
class EventSystem final : public WorldService {
public:
    explicit EventSystem(World& world);
    ~EventSystem() override;

    // The current world's event system, or null.
    static EventSystem* Current();

    void OnInput(World& world) override;

    // The topmost graphic that takes rays at the screen point, or null. Lays the canvases out first.
    Graphic* RaycastTop(Vector2 screenPoint) const;
    // The control that a press at the screen point goes to, or null.
    Selectable* ControlAt(Vector2 screenPoint) const;
    Selectable* SmallControlNear(Vector2 screenPoint) const;
    // True when the pointer (this frame's pointer position) or the given point is over a graphic that
    // takes rays, whether or not a control is there.
    bool IsPointerOverUI() const;
    bool IsPointerOverUI(Vector2 screenPoint) const;
    // The control the pointer pressed and still holds, or null.
    Selectable* pressed() const { return pressed_.get(); }
    // The interactable control that took this frame's press, or null; also when the release came in the
    // same frame. A tap there is that control's alone, not a tap on the game world.
    Selectable* pressTaker() const { return pressTaker_.get(); }
    // pressTaker() of the current world's event system; false without one.
    static bool PressTakenByControl();

    TextMeasurer& textMeasurer() { return *measurer_; }
    // Replaces the measurer (null restores the headless estimate).
    void SetTextMeasurer(std::unique_ptr<TextMeasurer> measurer);

    // Lays out every root canvas of the world.
    static void LayoutCanvases(const World& world);

    // Off: the controls' tints are left to drawing, which refreshes them itself (for worlds never drawn).
    void SetCosmetics(bool on) { cosmetics_ = on; }

private:
    World& world_;
    Ref<Selectable> pressed_;
    Ref<Selectable> pressTaker_;
    Vector2 lastPointer_;
    std::unique_ptr<TextMeasurer> measurer_;
    bool cosmetics_ = true;
};

}  // namespace vs
