#pragma once

#include <functional>
#include <string>

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/localization/LocalizedString.h"
#include "engine/tween/Ease.h"

namespace vs {

class SaveStore;

// The coin reward flight: a row of coin images flies from where a reward appeared to the coin counter,
// and the coins are paid when the launches are done. One sequence for every owner (the bonus panel and
// the rewarded ads); an owner differs only by its Settings. Start it as a routine on the owner:
//   StartRoutine(CoinRewardFlight::Run(settings));
// It ends early only when the owner is destroyed; the coins already flying land and go on their own, and
// what the flight still owes is paid at once.
// The score keeper and the balance are looked up at payment time. Main thread only.
class CoinRewardFlight final {
  public:
    enum class Resume { Never, AtStart, AtEnd };

    struct Settings {
        Template coinPrefab;             // the coin image, created as a child of the scene's canvas
        Ref<Transform> startPoint;       // where each coin appears
        Ref<Transform> coinDestination;  // the coin counter each coin flies to
        int coinCount = 30;              // images launched, 0.1 s of game time apart
        float flightDuration = 2.5f;     // seconds each coin flies
        Ease moveEase = Ease::OutBack;
        bool flattenDestinationZ = false;   // fly to the destination's x and y at z = 0
        std::string coinLayer;              // layer name given to each coin; empty keeps the template's
        bool waitForLastCoin = false;       // pay only once the last coin has landed (one more flight time)
        int payAmount = 5;                  // added to the balance at payment time
        Resume resumeGame = Resume::Never;  // when to resume a paused game through GameController
        // Resume::AtEnd waits until this holds (the owner's ad has closed): the game stays paused and silent
        // under an ad that is still open. Unset: no wait.
        std::function<bool()> resumeWhen;

        // The score keeper's coin label after payment: "<caption>: <balance>" with this caption, else the
        // keeper's own (the player's language), else labelPrefix + balance; counted up from the old balance
        // when labelCountUpDuration > 0.
        LocalizedString labelCaption;
        std::string labelPrefix = "Coins: ";
        float labelCountUpDuration = 0.f;

        std::string canvasMissingError = "Ana canvas bulunamadı!";
        std::string startedLine;      // info line after the first frame; empty: none
        std::string coinArrivedLine;  // info line per landed coin, "{0}" is its index; empty: none
        std::string completedLine = "Ödül süreci tamamlandı";
    };

    static Routine Run(Settings settings);

    // Adds `amount` to the balance of the scene's score keeper (or of the store when the scene has none),
    // writes "Coins" and saves. Returns the balance before and after.
    struct Payment {
        int before = 0;
        int after = 0;
    };
    static Payment Pay(int amount);

    // What a flight promised is saved as owed ("PendingCoins") when it starts and moves to "Coins" in the
    // payment's save. Called with each loaded save: a flight that a quit or a crash cut short is paid here.
    static void SettlePending(SaveStore& store);
    // Every coin counter of a scene hears of a paid reward at once, also those that are not the score
    // keeper's (the menus'). Listeners get the new balance; unsubscribe before the listener goes.
    using BalanceListener = std::function<void(int balance)>;
    static int SubscribeBalanceChanged(BalanceListener listener);
    static void UnsubscribeBalanceChanged(int id);

  private:
    static void ResumeGame();
    static void NotifyBalanceChanged(int balance);
    static void LaunchCoin(const Settings& settings, Transform* canvas, int index);
    static void ShowBalance(const Settings& settings, Payment payment);
};

}  // namespace vs
