#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace vs {

class Canvas;
class Transform;

// The interface rectangle of a UI object, added next to its Transform. It places the object inside its
// parent's rectangle (the parent's RectTransform, or the canvas): the anchors mark a point or an area of the
// parent (0..1 per axis), the pivot is the object's own reference point (0..1 of its size), anchoredPosition
// is the pivot's offset from the anchor point, and sizeDelta is the size beyond the anchored area (the whole
// size when both anchors are equal).
//
// The Transform stays the one place that holds the object's position: anchoredPosition is read from and
// written to the Transform's local position, so moving the Transform (a tween of world position, a re-parent
// that keeps the world pose) moves the rectangle and changes anchoredPosition to match. Changing anchors or
// pivot keeps anchoredPosition. When the parent's rectangle changes (a resized screen, a parent's new size),
// the canvas layout (each frame, before input is routed and before drawing) moves the object so that its
// anchoredPosition stays. The Transform's scale and rotation still apply, so tweens may scale panels through
// the Transform. Under an overlay canvas, world units are screen pixels.
//
// Main thread only. The layout state refers to the parent only by handle, never through a stored pointer.
class RectTransform final : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);

    // The rectangle in the object's own local units, relative to its pivot (x = -pivot.x * width).
    Rect rect() const;
    // The four corners in world units (screen pixels under an overlay canvas): bottom-left, top-left,
    // top-right, bottom-right. Lays out the chain of parents first.
    std::array<Vector3, 4> GetWorldCorners();
    // The bounding rectangle on screen, in pixels (origin bottom-left).
    Rect ScreenRect();
    // The same rectangle in canvas units, measured from the canvas's bottom-left corner.
    Rect CanvasRect();
    // True when the screen point falls inside the rectangle (rotation and scale applied); never for a
    // rectangle scaled to nothing.
    bool ContainsScreenPoint(Vector2 screenPoint);

    // The root canvas above this object (or on it), or null.
    Canvas* canvas() const;

    // Layout step: moves the object after a change of its parent's rectangle so that anchoredPosition stays.
    // Canvases call it top-down when something changed.
    void Apply();
    // Apply for every RectTransform below `parent` on active objects, parents before children, each parent's
    // rectangle handed down. Inactive subtrees are laid out when they are switched on.
    static void ApplyChildren(Transform* parent);
    // The rectangle of `t` in its own local units: a root canvas's screen area, a RectTransform's rect, or
    // an empty rectangle at the origin for anything else.
    static Rect LocalRectOf(const Transform* t);

private:
    friend void RegisterUiTypes();

    static void ApplyBelow(Transform* parent, const Rect& parentRect);
    void ApplyWithin(const Rect& parentRect);
    Rect RectWithin(const Rect& parentRect) const;
    Vector2 AnchorReference() const;  // the anchor point in the parent's local units
    Vector2 AnchorReferenceWithin(const Rect& parentRect) const;
    bool TrackingCurrentParent() const;
    void KeepAnchoredPosition(Vector2 anchored);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.f, 100.f};

    bool tracking_ = false;  // lastReference_ is what the local position was last placed against
    ObjectHandle lastParent_;
    Vector2 lastReference_;
};

}  // namespace vs
