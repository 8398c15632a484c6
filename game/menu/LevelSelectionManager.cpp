/*
 * Fills the level-selection screen and keeps it current. Start initialises the buttons, writes the
 * two totals and subscribes to language and coin-balance changes, whose handlers go back through
 * the same label refresh; OnDestroy ends both subscriptions.
 */
#include "game/menu/LevelSelectionManager.h"

#include <string>

#include "engine/save/SaveStore.h"
#include "engine/ui/Text.h"
#include "game/menu/LevelButton.h"
#include "game/progress/CoinRewardFlight.h"
#include "game/progress/SavedProgress.h"
#include "game/progress/ScoreManager.h"

namespace vs {

void LevelSelectionManager::Start() {
    for (const Ref<LevelButton>& button : levelButtons) {
        if (button) button->Initialize();
    }
    RefreshLabels();
    Ref<LevelSelectionManager> self = this;
    // A language change also rewrites the score captions on the buttons; a balance change needs
    // only the two totals.
    languageSubscription_ = Localization::Instance().SubscribeLanguageChanged([self](LanguageType) {
        if (!self) return;
        for (const Ref<LevelButton>& button : self->levelButtons) {
            if (button) button->RefreshScoreText();
        }
        self->RefreshLabels();
    });
    balanceSubscription_ = CoinRewardFlight::SubscribeBalanceChanged([self](int) {
        if (self) self->RefreshLabels();
    });
}

void LevelSelectionManager::OnDestroy() {
    // An id still at 0 means Start never subscribed, so there is nothing to end.
    if (languageSubscription_ != 0) Localization::Instance().Unsubscribe(languageSubscription_);
    if (balanceSubscription_ != 0) CoinRewardFlight::UnsubscribeBalanceChanged(balanceSubscription_);
}

// The total needs a score keeper in the scene, as its sum is the keeper's.
void LevelSelectionManager::RefreshLabels() {
    if (totalScoreText && ScoreManager::instance) {
        const int total = ScoreManager::CalculateTotalScore();
        // With no caption set, a total of 345 reads "Total Score: 345".
        totalScoreText->text = totalScoreLocalizedString.IsEmpty()
                                   ? "Total Score: " + std::to_string(total)
                                   : ScoreManager::LabelLine(totalScoreLocalizedString, total);
    }
    // Coins do not depend on the score keeper, so this label is written even in a scene without
    // one.
    if (totalCoinText) {
        const int coins = StoredCoins();
        totalCoinText->text = totalCoinsLocalizedString.IsEmpty()
                                  ? "Total Coins: " + std::to_string(coins)
                                  : ScoreManager::LabelLine(totalCoinsLocalizedString, coins);
    }
}

}  // namespace vs
