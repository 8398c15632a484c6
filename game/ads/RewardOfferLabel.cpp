/*
 * Works out how many coins an offer pays and writes the number into the label on the same object,
 * once, at Start. A coin amount changed later does not reach a label already written.
 */
#include "game/ads/RewardOfferLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/ads/AdText.h"
#include "game/ads/RewardedAdsButton.h"

namespace vs {

int RewardOfferLabel::CoinsPaidBy(const std::string& network) {
    if (network == "A") return adtext::kNetworkACoins;
    if (network != "B") return -1;
    // The kept instance pays, whichever scene created it.
    if (RewardedAdsButton* b = RewardedAdsButton::Instance.get()) return b->coinAmount;
    // With no button instance yet, the amount it would start with is promised.
    return RewardedAdsButton::kDefaultCoinAmount;
}

void RewardOfferLabel::Start() {
    const int coins = CoinsPaidBy(network);
    if (coins < 0) {
        Log::Warning("RewardOfferLabel on '" + gameObject()->name + "': unknown ad network '" + network +
                     "'");
        return;
    }
    const std::string amount = std::to_string(coins);
    // The localized text wins when an object has both components.
    if (auto* localized = gameObject()->GetComponent<LocalizedText>()) {
        localized->localizedString.arguments = {amount};
        localized->Refresh();
    } else if (auto* label = gameObject()->GetComponent<Text>()) {
        label->text = Localization::Format(format, {amount});
    }
}

}  // namespace vs
