/*
 * Turns the frame's pointer state into press, drag, release and click calls on one UI control, and
 * answers what lies under a screen point. OnInput lays out the canvases, picks a control with
 * ControlAt on a press, and keeps it in pressed_ until the release, so drags follow that control
 * even when the pointer leaves it. Queries run their own layout before testing, so they may be
 * called outside OnInput.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Selectable.h"

namespace vs {

EventSystem::EventSystem(World& world) : world_(world), measurer_(std::make_unique<HeadlessTextMeasurer>()) {}

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Current() {
    World* world = World::Current();
    return world ? world->GetService<EventSystem>() : nullptr;
}

void EventSystem::SetTextMeasurer(std::unique_ptr<TextMeasurer> measurer) {
    // A null measurer brings back the headless one, so measurer_ is not left empty.
    measurer_ = measurer ? std::move(measurer) : std::make_unique<HeadlessTextMeasurer>();
}

void EventSystem::LayoutCanvases(const World& world) {
    static thread_local std::vector<Canvas*> canvases;  // reused: this runs every frame
    Canvas::RootCanvasesInDrawOrder(world, canvases);
    for (Canvas* c : canvases) c->Layout();
}

namespace {

// The topmost graphic that takes rays and for which `hits(rect)` holds: canvases last drawn first, and in a
// canvas its graphics last drawn first.
template <class F>
Graphic* TopmostRaycastable(const World& world, F&& hits) {
    auto canvases = Canvas::RootCanvasesInDrawOrder(world);
    std::vector<Graphic*> graphics;
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        graphics.clear();
        (*c)->CollectGraphics(graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* graphic = *g;
            // A graphic that takes no rays is skipped instead of ending the search, so whatever is
            // drawn beneath it can still be hit.
            if (!graphic->raycastTarget || !CanvasGroup::AllowsRaycasts(*graphic->gameObject())) continue;
            RectTransform* rt = graphic->rectTransform();
            if (rt && hits(*rt, *graphic)) return graphic;
        }
    }
    return nullptr;
}

// Climbs from the hit graphic to the nearest active, enabled control, so a label inside a button
// answers as the button. A locked control is still returned; callers check IsInteractable
// themselves.
Selectable* ControlOf(Graphic* hit) {
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
        for (Selectable* s : t->gameObject()->GetComponents<Selectable>()) {
            if (s->isActiveAndEnabled()) return s;
        }
    }
    return nullptr;
}

}  // namespace

Graphic* EventSystem::RaycastTop(Vector2 screenPoint) const {
    LayoutCanvases(world_);
    return TopmostRaycastable(world_, [&](RectTransform& rt, Graphic&) { return rt.ContainsScreenPoint(screenPoint); });
}

Selectable* EventSystem::ControlAt(Vector2 screenPoint) const {
    Graphic* hit = RaycastTop(screenPoint);
    if (Selectable* direct = ControlOf(hit)) return direct;
    if (hit) return nullptr;  // something drawn on top that is not a control takes the touch
    return SmallControlNear(screenPoint);
}

// A control drawn smaller than a fingertip still answers within the minimum touch target around its centre,
// the topmost first, so small buttons on dense phone screens stay pressable.
Selectable* EventSystem::SmallControlNear(Vector2 screenPoint) const {
    const float target = Screen::minTouchTarget();
    Graphic* near = TopmostRaycastable(world_, [&](RectTransform& rt, Graphic& graphic) {
        Rect r = rt.ScreenRect();
        // Controls at least `target` in both directions gain nothing here, as the exact test has
        // already missed them; empty rects are not enlarged.
        if ((r.width >= target && r.height >= target) || r.width <= 0.f || r.height <= 0.f) return false;
        // Each side grows on its own: with a target of 48, a 100 x 30 control gets halves of 50
        // and 24, so a point 20 below its centre hits although the drawn half is 15.
        float halfW = std::max(r.width, target) * 0.5f, halfH = std::max(r.height, target) * 0.5f;
        float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
        // Asked inside the test so that a small decoration without a control does not stop the
        // search.
        return std::fabs(screenPoint.x - cx) <= halfW && std::fabs(screenPoint.y - cy) <= halfH &&
               ControlOf(&graphic) != nullptr;
    });
    return ControlOf(near);
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) const { return RaycastTop(screenPoint) != nullptr; }

bool EventSystem::IsPointerOverUI() const {
    auto* input = world_.GetService<InputService>();
    return input && IsPointerOverUI(input->state().pointerPosition);
}

bool EventSystem::PressTakenByControl() {
    const EventSystem* events = Current();
    return events && events->pressTaker() != nullptr;
}

void EventSystem::OnInput(World& world) {
    LayoutCanvases(world);
    // Cleared every frame, so PressTakenByControl holds only from the press until the next
    // OnInput.
    pressTaker_.reset();
    auto* input = world.GetService<InputService>();
    if (input) {
        const InputState& in = input->state();
        Vector2 p = in.pointerPosition;
        if (in.buttonDown[0]) {
            Selectable* target = ControlAt(p);
            // A locked control is remembered too: it gets no OnPointerDown, but drags and the
            // release still reach it.
            pressed_ = target;
            if (target && target->IsInteractable()) {
                pressTaker_ = target;
                target->pressed_ = true;
                target->OnPointerDown(p);
            }
        } else if (Selectable* target = pressed_.get(); target && p != lastPointer_) {
            target->OnDrag(p);  // also in the release frame, so a slider ends where the pointer let go
        }
        // Not an else of the press, so a press and release within one frame still click.
        if (in.buttonUp[0]) {
            Selectable* target = pressed_.get();
            pressed_.reset();
            if (target) {
                target->pressed_ = false;
                target->OnPointerUp(p);
                // Hit-tested again after OnPointerUp: letting go elsewhere, or over something now
                // covering the control, gives no click.
                if (ControlAt(p) == target && target->IsInteractable()) target->OnPointerClick(p);
            }
        }
        // Updated without a press as well, so movement before a press is not taken for a drag.
        lastPointer_ = p;
    }
    if (cosmetics_) Selectable::RefreshTints(world);
}

}  // namespace vs
