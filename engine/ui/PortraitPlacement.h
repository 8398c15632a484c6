#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace vs {

// A second placement of an interface rectangle for screens taller than wide (phones held upright): the
// fields below replace the RectTransform's anchors, pivot, position and size while the screen is portrait,
// and the scene's own placement comes back when it turns to landscape. Sits next to the RectTransform.
class PortraitPlacement final : public Behaviour {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.f, 100.f};

    void Awake() override;
    void LateUpdate() override;

private:
    struct Placement {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    void Apply(const Placement& p);

    Placement landscape_{};
    int applied_ = -1;  // -1 nothing yet, 0 landscape, 1 portrait
};

}  // namespace vs
