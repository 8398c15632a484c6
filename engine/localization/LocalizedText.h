#pragma once

#include "engine/core/Behaviour.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedString.h"

namespace vs {

// Keeps the Text on its object showing a localised string, and follows language changes.
class LocalizedText final : public Behaviour {
public:
    LocalizedString localizedString;

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

private:
    Localization::SubscriptionId subscription_ = 0;
    bool subscribed_ = false;
};

void RegisterLocalizationTypes();

}  // namespace vs
