/*
 * Swaps a rectangle between its scene placement and the portrait one. Awake copies the scene's
 * values before the first Apply can overwrite them, and applied_ starts at -1 so that the first
 * check writes either way.
 */
#include "engine/ui/PortraitPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace vs {

void PortraitPlacement::Awake() {
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) {
        landscape_ = {rt->anchorMin(), rt->anchorMax(), rt->pivot(), rt->anchoredPosition(), rt->sizeDelta()};
    }
    LateUpdate();
}

// Checked every frame but written only when the orientation flips, so layout sees no change otherwise.
void PortraitPlacement::LateUpdate() {
    // A square screen counts as landscape.
    int portrait = Screen::height() > Screen::width() ? 1 : 0;
    if (portrait == applied_) return;
    applied_ = portrait;
    Apply(portrait ? Placement{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta} : landscape_);
}

void PortraitPlacement::Apply(const Placement& p) {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    rt->SetAnchorMin(p.anchorMin);
    rt->SetAnchorMax(p.anchorMax);
    rt->SetPivot(p.pivot);
    rt->SetSizeDelta(p.sizeDelta);
    // The anchor and pivot setters carry the old anchored position along; this replaces it.
    rt->SetAnchoredPosition(p.anchoredPosition);
}

}  // namespace vs
