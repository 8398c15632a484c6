/*
 * Ties the interface components to the words used for them in scene files. Tables first pair each
 * enum's spellings with its enumerators; then RegisterUiTypes hands the single TypeRegistry one
 * entry per component, chaining file names to member pointers, setters or callable operations.
 * Fields inherited from Selectable and Graphic come from two small templates, so the controls and
 * graphics registered here share the same names for them. A static flag makes the registration
 * happen once per process.
 */
#include "engine/ui/UiTypes.h"

#include "engine/content/FieldCodec.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/PortraitPlacement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace vs {

// The strings are separate from the C++ identifiers: an enumerator can be renamed without touching
// scene files as long as its string stays. A new enumerator needs a row of its own before a file
// can name it.
VS_ENUM_NAMES(CanvasScaleMode, {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
VS_ENUM_NAMES(ImageType, {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
VS_ENUM_NAMES(FillMethod, {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}});
// Row order here carries no meaning, but the enumerators' own values do: Text::TextRect takes
// value % 3 as the column and value / 3 as the row. MiddleRight is 5, which gives column 2 (right)
// and row 1 (middle).
VS_ENUM_NAMES(TextAnchor, {{"UpperLeft", TextAnchor::UpperLeft},
                           {"UpperCenter", TextAnchor::UpperCenter},
                           {"UpperRight", TextAnchor::UpperRight},
                           {"MiddleLeft", TextAnchor::MiddleLeft},
                           {"MiddleCenter", TextAnchor::MiddleCenter},
                           {"MiddleRight", TextAnchor::MiddleRight},
                           {"LowerLeft", TextAnchor::LowerLeft},
                           {"LowerCenter", TextAnchor::LowerCenter},
                           {"LowerRight", TextAnchor::LowerRight}});
VS_ENUM_NAMES(FontStyle, {{"Normal", FontStyle::Normal},
                          {"Bold", FontStyle::Bold},
                          {"Italic", FontStyle::Italic},
                          {"BoldAndItalic", FontStyle::BoldAndItalic}});
VS_ENUM_NAMES(HorizontalWrapMode,
              {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
VS_ENUM_NAMES(SliderDirection, {{"LeftToRight", SliderDirection::LeftToRight},
                                {"RightToLeft", SliderDirection::RightToLeft},
                                {"BottomToTop", SliderDirection::BottomToTop},
                                {"TopToBottom", SliderDirection::TopToBottom}});

namespace {

// Takes the concrete control's builder by reference, so the fields join that control's own entry.
// T has to derive from Selectable for the member pointers to apply.
template <class T>
void SelectableFields(TypeBuilder<T>& b) {
    b.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

template <class T>
void GraphicFields(TypeBuilder<T>& b) {
    b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace

// Has to stay directly in namespace vs: Slider and Toggle befriend this exact function, which is
// what lets it take the addresses of their private members.
void RegisterUiTypes() {
    static bool done = false;
    if (done) return;
    // Raised before any registering, so a call made while the first is still running also returns
    // at once.
    done = true;
    auto& registry = TypeRegistry::Instance();

    // Setters keep anchoredPosition whatever order the file's fields are applied in.
    registry.Register<RectTransform>("RectTransform")
        .Setter("anchorMin", &RectTransform::SetAnchorMin)
        .Setter("anchorMax", &RectTransform::SetAnchorMax)
        .Setter("pivot", &RectTransform::SetPivot)
        .Setter("sizeDelta", &RectTransform::SetSizeDelta)
        .Setter("anchoredPosition", &RectTransform::SetAnchoredPosition);

    registry.Register<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("uiScaleMode", &Canvas::uiScaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor);

    // Uses the same five names as RectTransform, but these are plain members written directly,
    // with no setter adjusting one for another.
    registry.Register<PortraitPlacement>("PortraitPlacement")
        .Field("anchorMin", &PortraitPlacement::anchorMin)
        .Field("anchorMax", &PortraitPlacement::anchorMax)
        .Field("pivot", &PortraitPlacement::pivot)
        .Field("anchoredPosition", &PortraitPlacement::anchoredPosition)
        .Field("sizeDelta", &PortraitPlacement::sizeDelta);
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

    auto image = registry.Register<Image>("Image");
    GraphicFields(image);
    // "type" names the component in a scene file, so the image type goes by "imageType".
    image.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect);

    auto text = registry.Register<Text>("Text");
    GraphicFields(text);
    // With minFontSize left at 0, Text::Refit works out the floor itself: a fontSize of 20 may
    // shrink to 16, while one of 14 stays at 14 because the floor never exceeds fontSize.
    text.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("fontStyle", &Text::fontStyle)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("shadowColor", &Text::shadowColor)
        .Field("shadowDistance", &Text::shadowDistance)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize);

    auto button = registry.Register<Button>("Button");
    SelectableFields(button);
    button.Field("onClick", &Button::onClick);

    // Raw values: the range is applied when the value is read, so the file's field order does not matter
    // and loading never notifies.
    auto slider = registry.Register<Slider>("Slider");
    SelectableFields(slider);
    // A file giving value 8 ahead of maxValue 10 still ends up reading 8; clamped on arrival
    // against the initial maximum of 1, it would have been cut to 1. The SetValue operation, by
    // contrast, goes through the public setter, so it does notify when the value changes.
    slider.Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Op("SetValue", &Slider::SetValue);

    auto toggle = registry.Register<Toggle>("Toggle");
    SelectableFields(toggle);
    // Loading writes isOn_ directly and so runs no listener. Two toggles whose onValueChanged call
    // each other's SetIsOn settle after one round, since a set that changes nothing does not
    // notify.
    toggle.Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Op("SetIsOn", &Toggle::SetIsOn);
}

}  // namespace vs
