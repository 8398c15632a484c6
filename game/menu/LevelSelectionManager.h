#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedString.h"

namespace vs {

class LevelButton;
class Text;

// The level-selection screen: initialises every LevelButton and shows the total score and the coins.
// Main thread only.
class LevelSelectionManager final : public Behaviour {
  public:
    std::vector<Ref<LevelButton>> levelButtons;
    Ref<Text> totalScoreText;
    Ref<Text> totalCoinText;
    // Captions in the player's language; left unset, "Total Score: " and "Total Coins: ".
    LocalizedString totalScoreLocalizedString;
    LocalizedString totalCoinsLocalizedString;

    void Start() override;
    void OnDestroy() override;

  private:
    void RefreshLabels();

    Localization::SubscriptionId languageSubscription_ = 0;
    int balanceSubscription_ = 0;
};

}  // namespace vs
