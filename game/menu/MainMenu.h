#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedString.h"

namespace vs {

class Button;
class Text;

// The menus' way into the levels: enables the level buttons up to "levelReached", shows the coin balance
// and the total score, and opens scenes, charging the entry fee of a level. Every start reads the store
// again. Main thread only.
class MainMenu final : public Behaviour {
  public:
    std::vector<Ref<Button>> levelButtons;  // entry i is level i + 1
    Ref<Text> coinText;
    Ref<Text> totalScoreText;
    Ref<GameObject> notEnoughCoinsPanel;
    // Hidden where the application cannot quit (the browser).
    Ref<GameObject> quitButton;
    // Captions of the two labels in the player's language ("Coins: 12"); left unset, the labels read
    // "Toplam Coin: 12" and "Toplam Skor: 345".
    LocalizedString coinLocalizedString;
    LocalizedString totalScoreLocalizedString;

    void Start() override;
    void OnDestroy() override;

    void PlayGame();
    // `levelIndex` is a build index: 3 is level 1 (free the first time, then 1 coin), 4 and above cost 5
    // coins, lower ones are free. Without the coins nothing loads and the not-enough-coins panel opens.
    void LoadLevel(int levelIndex);
    void CloseNotEnoughCoinsPanel();
    // Opens the highest unlocked level that the game ships, with its entry fee.
    void ContinueGame();
    void QuitGame();
    // The level editor with a new, empty level.
    void OpenEditor();

    // What LoadLevel charges for a build index now, in coins.
    static int EntryFee(int levelIndex);
    // Sum of the stored last scores of levels 1 to 25.
    static int TotalCurrentScore();

  private:
    void RefreshLabels();
    void ShowNotEnoughCoins();

    Localization::SubscriptionId languageSubscription_ = 0;
    int balanceSubscription_ = 0;
};

}  // namespace vs
