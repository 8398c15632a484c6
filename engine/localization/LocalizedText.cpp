/*
 * Fills the object's Text on enable and again on each language change; the subscription lasts from
 * OnEnable to OnDisable.
 */
#include "engine/localization/LocalizedText.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedStringCodec.h"
#include "engine/ui/Text.h"

namespace vs {

void LocalizedText::OnEnable() {
    Refresh();
    if (subscribed_) return;
    // The callback captures `this`, so the subscription must not outlive this object; OnDisable
    // ends it.
    subscription_ = Localization::Instance().SubscribeLanguageChanged([this](LanguageType) { Refresh(); });
    subscribed_ = true;
}

void LocalizedText::OnDisable() {
    if (!subscribed_) return;
    Localization::Instance().Unsubscribe(subscription_);
    subscribed_ = false;
}

void LocalizedText::Refresh() {
    // An unset string leaves the existing text alone instead of blanking it.
    if (auto* text = GetComponent<Text>(); text && !localizedString.IsEmpty()) {
        text->text = localizedString.GetLocalizedString();
    }
}

void RegisterLocalizationTypes() {
    TypeRegistry::Instance()
        .Register<LocalizedText>("LocalizedText")
        .Field("localizedString", &LocalizedText::localizedString)
        .Op("Refresh", &LocalizedText::Refresh);
}

}  // namespace vs
