#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace vs {

class RectTransform;

// Something a canvas draws inside its object's RectTransform (Image, Text). It is also what pointer rays hit:
// an active, enabled graphic with raycastTarget, under a canvas and not under a CanvasGroup that stops
// rays, takes the pointer where its rectangle is. A graphic without a RectTransform is neither drawn nor hit.
class Graphic : public Behaviour {
public:
    Color color;
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    // The colour to draw with: color x the tint of the control that targets it x the shown-alpha x the
    // alpha of every CanvasGroup above it.
    Color drawColor() const;

    // Set by a Selectable whose targetGraphic this is (normal, pressed or disabled colour).
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    // A Toggle shows its check graphic through this (1 shown, 0 hidden) without touching `color`.
    float shownAlpha() const { return shownAlpha_; }
    void SetShownAlpha(float alpha) { shownAlpha_ = alpha; }

protected:
    Graphic() = default;

private:
    Color tint_{1.f, 1.f, 1.f, 1.f};
    float shownAlpha_ = 1.f;
};

}  // namespace vs
