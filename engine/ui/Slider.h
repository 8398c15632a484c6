#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace vs {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue (rounded to whole numbers when wholeNumbers), shown by stretching
// fillRect up to the value and moving handleRect to it: both are placed through their anchors inside their
// parents (a filled Image on the fill rectangle gets its fillAmount instead). Pressing or dragging the
// pointer on the slider sets the value from the pointer's place along the handle's (else the fill's)
// parent rectangle, while it is interactable.
//
// The value is always read clamped and rounded against the current range. onValueChanged runs with the
// new value whenever it changes (SetValue, the pointer, or a range change that moves it), never when a
// set leaves it as it was; SetValueWithoutNotify never runs it.
class Slider final : public Selectable {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    UiEvent<float> onValueChanged;

    float value() const { return Normalize(value_); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);

    void Awake() override;
    void OnPointerDown(Vector2 screenPoint) override;
    void OnDrag(Vector2 screenPoint) override;

private:
    friend void RegisterUiTypes();
    float Normalize(float v) const;
    void Commit(float before, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);
    bool vertical() const;
    bool reversed() const;

    float minValue_ = 0.f;
    float maxValue_ = 1.f;
    bool wholeNumbers_ = false;
    float value_ = 0.f;
};

}  // namespace vs
