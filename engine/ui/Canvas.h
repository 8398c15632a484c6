#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace vs {

class Graphic;
class World;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// The root of a screen-space overlay interface, drawn over the world. A root canvas (one with no canvas
// above it) covers the screen: each layout pass puts its Transform at the screen's centre with a uniform
// scale of scaleFactor(), so its children are laid out in canvas units and their world positions are
// screen pixels. A canvas below another canvas is an ordinary container; its sortingOrder is not used.
//
// With ScaleWithScreenSize, canvas units follow referenceResolution: the scale blends (geometrically) the
// width ratio and the height ratio of the screen to the reference by matchWidthOrHeight (0: width only,
// 1: height only). Canvases draw in increasing sortingOrder, equal ones in creation order; inside a canvas,
// in hierarchy order (a parent before its children, children in order). Main thread only.
class Canvas final : public Behaviour {
public:
    int sortingOrder = 0;
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920.f, 1080.f};
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.f;  // ConstantPixelSize only

    bool isRootCanvas() const;
    // Screen pixels per canvas unit.
    float EffectiveScaleFactor() const;
    // The canvas's area in canvas units (the screen's size divided by the scale), centred on its Transform.
    Rect rect() const;

    // Places the canvas over the screen and lays out every active RectTransform below it when anything
    // that can move them changed since the last time (see LayoutStamp), else only places the canvas.
    void Layout();
    // True when a root canvas's last layout still holds: every active RectTransform below it stands where
    // this frame's screen puts it.
    bool LayoutIsCurrent() const;
    // Laid out at once, so world positions under it are screen pixels from the start.
    void OnEnable() override;
    void OnDisable() override;
    // Places the canvas's own Transform only.
    void PlaceOnScreen();

    // Active, enabled root canvases of the world in draw order (first drawn first).
    static std::vector<Canvas*> RootCanvasesInDrawOrder(const World& world);
    // The same into a caller's list (cleared first), for per-frame paths.
    static void RootCanvasesInDrawOrder(const World& world, std::vector<Canvas*>& out);
    // The active, enabled graphics of this canvas in draw order.
    void CollectGraphics(std::vector<Graphic*>& out) const;
    // The root canvas on or above `t`, or null.
    static Canvas* RootOf(const Transform* t);

private:
    struct LayoutKey {
        uint64_t stamp = 0;
        int width = 0, height = 0;
        float scale = 0.f;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey CurrentLayoutKey() const;
    LayoutKey laidOut_;
};

}  // namespace vs
