/*
 * Turns anchors, pivot, size and anchored position into a local position and a rectangle around
 * it. The anchored position is the local position minus a reference point on the parent's
 * rectangle; lastReference_ and lastParent_ record the point and parent it was last worked out
 * for. When the parent's rectangle changes, ApplyWithin moves the object by the shift of that
 * point and ApplyBelow carries this down the hierarchy. Queries in screen space bring the object's
 * ancestors up to date first.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayoutStamp.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace vs {

namespace {

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

ObjectHandle HandleOf(const Transform* t) { return t ? t->handle() : ObjectHandle{}; }

}  // namespace

// This and rect() call each other up the hierarchy until a root canvas, an object without a
// RectTransform or the top ends the climb.
Rect RectTransform::LocalRectOf(const Transform* t) {
    if (!t) return {};
    if (const Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) return c->rect();
    if (const auto* rt = t->gameObject()->GetComponent<RectTransform>()) return rt->rect();
    return {};
}

Rect RectTransform::rect() const {
    if (const Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return c->rect();
    return RectWithin(LocalRectOf(transform()->parent()));
}

Rect RectTransform::RectWithin(const Rect& parent) const {
    // A parent 200 wide, anchors 0 and 1 and sizeDelta -20 give a width of 180; pivot 0.5 then
    // puts the left edge at -90, since the pivot is the local origin.
    Vector2 size{parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const { return AnchorReferenceWithin(LocalRectOf(transform()->parent())); }

// The point of the parent's rectangle that anchoredPosition is measured from: between the two anchor
// corners, at the pivot's fraction, so a stretched object keeps its pivot where it belongs.
Vector2 RectTransform::AnchorReferenceWithin(const Rect& parent) const {
    // Anchors 0.25 and 0.75 with pivot 0 give 0.25, which on a parent from -100 to 100 is the
    // point -50.
    Vector2 corner = Lerp2(anchorMin_, anchorMax_, pivot_);
    return {parent.x + parent.width * corner.x, parent.y + parent.height * corner.y};
}

bool RectTransform::TrackingCurrentParent() const {
    // A reference recorded under another parent means nothing here. Having no parent compares as
    // the empty handle.
    return tracking_ && lastParent_ == HandleOf(transform()->parent());
}

Vector2 RectTransform::anchoredPosition() const {
    Vector2 local = transform()->localPosition();
    // Until the next layout the local position still belongs to the old reference: at local 60,
    // recorded 50, it reads 10 even if the parent's resize has already moved the point to 80.
    return local - (TrackingCurrentParent() ? lastReference_ : AnchorReference());
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Transform* t = transform();
    Vector2 reference = AnchorReference();
    Vector3 local = t->localPosition();
    Vector2 want = reference + v;
    if (want.x != local.x || want.y != local.y) t->SetLocalPosition({want.x, want.y, local.z});
    tracking_ = true;
    lastParent_ = HandleOf(t->parent());
    lastReference_ = reference;
}

void RectTransform::KeepAnchoredPosition(Vector2 anchored) {
    SetAnchoredPosition(anchored);
    // Marks earlier canvas layouts as outdated, while the children are moved at once, since this
    // object's rectangle may have changed.
    LayoutStamp::Touch();
    ApplyChildren(transform());
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Read before the change: with no recorded reference it is worked out from the anchors
    // themselves.
    Vector2 anchored = anchoredPosition();
    anchorMin_ = v;
    KeepAnchoredPosition(anchored);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Vector2 anchored = anchoredPosition();
    anchorMax_ = v;
    KeepAnchoredPosition(anchored);
}

void RectTransform::SetPivot(Vector2 v) {
    Vector2 anchored = anchoredPosition();
    pivot_ = v;
    KeepAnchoredPosition(anchored);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    // Size plays no part in the object's own reference point, so only its children can move.
    LayoutStamp::Touch();
    ApplyChildren(transform());
}

// A new parent (or the first layout) takes the current local position as it is: re-parenting keeps the
// world pose, so the anchored position follows from it.
void RectTransform::Apply() { ApplyWithin(LocalRectOf(transform()->parent())); }

void RectTransform::ApplyWithin(const Rect& parentRect) {
    Transform* t = transform();
    Vector2 reference = AnchorReferenceWithin(parentRect);
    if (TrackingCurrentParent() && reference != lastReference_) {
        Vector3 local = t->localPosition();
        // Anchored to the right edge of a centred parent that grows from 200 to 300, the reference
        // goes from 100 to 150 and an object at 90 to 140.
        Vector2 moved = Vector2(local) + (reference - lastReference_);
        t->SetLocalPosition({moved.x, moved.y, local.z});
    }
    tracking_ = true;
    lastParent_ = HandleOf(t->parent());
    lastReference_ = reference;
}

void RectTransform::ApplyChildren(Transform* parent) { ApplyBelow(parent, LocalRectOf(parent)); }

// Handing each rectangle down spares every child the climb that rect() makes.
void RectTransform::ApplyBelow(Transform* parent, const Rect& parentRect) {
    for (Transform* child : parent->children()) {
        const GameObject* go = child->gameObject();
        if (!go->activeSelf()) continue;
        // Stays empty for an object without a RectTransform, so its children are anchored to its
        // origin.
        Rect own;
        if (auto* rt = go->GetComponent<RectTransform>()) {
            rt->ApplyWithin(parentRect);
            own = rt->RectWithin(parentRect);
        }
        ApplyBelow(child, own);
    }
}

Canvas* RectTransform::canvas() const { return Canvas::RootOf(transform()); }

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    // Lay out from the root down so that every ancestor stands where this frame's screen puts it.
    // Nothing to do when the canvas's last layout still holds for this (active) object.
    Canvas* root = canvas();
    if (root) root->PlaceOnScreen();
    // The canvas-wide pass skips inactive objects, so its being current says nothing about one of
    // those.
    if (!root || !root->LayoutIsCurrent() || !gameObject()->activeInHierarchy()) {
        std::vector<RectTransform*> chain;
        for (Transform* t = transform(); t; t = t->parent()) {
            if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) chain.push_back(rt);
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Apply();
    }

    Rect r = rect();
    const Transform* t = transform();
    // Order: bottom-left, top-left, top-right, bottom-right.
    return {t->TransformPoint({r.xMin(), r.yMin(), 0.f}), t->TransformPoint({r.xMin(), r.yMax(), 0.f}),
            t->TransformPoint({r.xMax(), r.yMax(), 0.f}), t->TransformPoint({r.xMax(), r.yMin(), 0.f})};
}

// The upright box around the four corners, larger than the shape itself when it is rotated.
Rect RectTransform::ScreenRect() {
    auto corners = GetWorldCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::CanvasRect() {
    Rect screen = ScreenRect();
    Canvas* root = canvas();
    float s = root ? root->EffectiveScaleFactor() : 1.f;
    return {screen.x / s, screen.y / s, screen.width / s, screen.height / s};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) {
    GetWorldCorners();  // lays out the chain
    Vector3 scale = transform()->lossyScale();
    // A scale of zero cannot be inverted, and the flattened object covers no area to hit.
    if (scale.x == 0.f || scale.y == 0.f) return false;
    // Tested in local space, so a rotated rectangle is hit by its true shape, not by its
    // ScreenRect.
    Vector3 local = transform()->InverseTransformPoint(Vector3(screenPoint));
    return rect().Contains(local);
}

}  // namespace vs
