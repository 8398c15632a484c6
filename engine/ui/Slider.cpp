/*
 * Keeps a value inside its range and mirrors it in the fill and handle rectangles. Setters note
 * the value as read before the change, store the new input and call Commit, which normalises,
 * updates the visuals and then notifies. Pointer input becomes a 0..1 place along the track and
 * takes the same path through SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace vs {

float Slider::Normalize(float v) const {
    // The limits may come in either order: 10 and 0 clamp to 0..10.
    float lo = std::min(minValue_, maxValue_);
    float hi = std::max(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Commit(float before, bool notify) {
    value_ = Normalize(value_);
    // Runs before the event, so listeners find the rectangles already matching the new value.
    UpdateVisuals();
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
    float before = value();
    value_ = v;
    Commit(before, true);
}

void Slider::SetValueWithoutNotify(float v) {
    float before = value();
    value_ = v;
    Commit(before, false);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero below. Swapped limits work: with min 10 and max 0, a value
    // of 7.5 gives 0.25.
    if (minValue_ == maxValue_) return 0.f;
    return Mathf::Clamp01((value() - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue_ + (maxValue_ - minValue_) * Mathf::Clamp01(t));
}

void Slider::SetMinValue(float v) {
    float before = value();
    minValue_ = v;
    Commit(before, true);
}

void Slider::SetMaxValue(float v) {
    float before = value();
    maxValue_ = v;
    Commit(before, true);
}

void Slider::SetWholeNumbers(bool whole) {
    float before = value();
    wholeNumbers_ = whole;
    Commit(before, true);
}

void Slider::Awake() {
    Selectable::Awake();
    // Normalises the starting value without running onValueChanged.
    value_ = Normalize(value_);
    UpdateVisuals();
}

bool Slider::vertical() const {
    return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

// The fill spans the parent across the other axis and from the start edge to the value along this one;
// the handle spans the other axis and sits at the value.
void Slider::UpdateVisuals() {
    float t = normalizedValue();
    // t is the share of the range and `at` its place in the parent: RightToLeft at t = 0.25 gives
    // 0.75, so the fill spans 0.75..1 and the handle sits at 0.75.
    float at = reversed() ? 1.f - t : t;
    auto along = [this](Vector2& v, float x) { (vertical() ? v.y : v.x) = x; };
    if (RectTransform* fill = fillRect.get()) {
        Image* image = fill->GetComponent<Image>();
        if (image && image->type == ImageType::Filled) {
            image->fillAmount = t;
        } else {
            Vector2 lo{0.f, 0.f}, hi{1.f, 1.f};
            if (reversed())
                along(lo, at);
            else
                along(hi, at);
            fill->SetAnchorMin(lo);
            fill->SetAnchorMax(hi);
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo{0.f, 0.f}, hi{1.f, 1.f};
        // Equal anchors along the axis pin the handle to a point, so its length there comes from
        // sizeDelta alone.
        along(lo, at);
        along(hi, at);
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    if (!IsInteractable()) return;
    RectTransform* track = GetComponent<RectTransform>();
    // The track is the parent rectangle of the handle, or of the fill without one, since their
    // anchors are placed in it; the slider's own rectangle is the fallback.
    RectTransform* moving = handleRect ? handleRect.get() : fillRect.get();
    if (moving && moving->transform()->parent()) {
        if (auto* parent = moving->transform()->parent()->gameObject()->GetComponent<RectTransform>())
            track = parent;
    }
    if (!track) return;
    track->GetWorldCorners();  // lays out the chain
    Vector3 scale = track->transform()->lossyScale();
    // A zero scale has no inverse, so the pointer could not be mapped into local units.
    if (scale.x == 0.f || scale.y == 0.f) return;
    Vector2 local = track->transform()->InverseTransformPoint(Vector3(screenPoint));
    Rect r = track->rect();
    float size = vertical() ? r.height : r.width;
    if (size <= 0.f) return;
    // r.x is the left edge relative to the pivot: width 200 and pivot 0.5 give -100, so a local x
    // of -50 yields 0.25. Points beyond the ends are clamped in SetNormalizedValue.
    float t = ((vertical() ? local.y - r.y : local.x - r.x)) / size;
    SetNormalizedValue(reversed() ? 1.f - t : t);
}

void Slider::OnPointerDown(Vector2 screenPoint) { SetFromPointer(screenPoint); }

void Slider::OnDrag(Vector2 screenPoint) { SetFromPointer(screenPoint); }

}  // namespace vs
