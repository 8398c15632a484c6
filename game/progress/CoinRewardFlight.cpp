#include "game/progress/CoinRewardFlight.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/content/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/World.h"
#include "engine/localization/Localization.h"
#include "engine/save/SaveStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/menu/GameController.h"
#include "game/progress/SavedProgress.h"
#include "game/progress/ScoreManager.h"

namespace vs {

namespace {

std::string BalanceText(const CoinRewardFlight::Settings& settings, const LocalizedString& keeperCaption,
                        int balance) {
    const LocalizedString& caption = settings.labelCaption.IsEmpty() ? keeperCaption : settings.labelCaption;
    if (!caption.IsEmpty()) return caption.GetLocalizedString() + ": " + std::to_string(balance);
    return settings.labelPrefix + std::to_string(balance);
}

// Coins a flight has promised and not yet paid, saved the moment the flight starts: a game closed or killed
// during the flight gets them at its next start.
constexpr const char* kPendingKey = "PendingCoins";

void AddPending(SaveStore& store, int amount) {
    const int pending = std::max(0, SaturatingAdd(store.GetIntIn(kPendingKey, 0, 0, INT32_MAX), amount));
    if (pending > 0) {
        store.SetInt(kPendingKey, pending);
    } else {
        store.DeleteKey(kPendingKey);
    }
}

struct BalanceSubscription {
    int id;
    CoinRewardFlight::BalanceListener listener;
};
thread_local std::vector<BalanceSubscription> balanceListeners;
thread_local int nextBalanceListener = 1;

// What a started flight still owes. Leaving the scene early (Next or Main menu during a level end) ends the
// flight with its owner; the coins it promised are paid then, at once, instead of being lost.
class OwedCoins final {
  public:
    explicit OwedCoins(int amount) : amount_(std::max(0, amount)) {
        SaveStore& store = SaveStore::Instance();
        AddPending(store, amount_);
        store.Save();
    }
    ~OwedCoins() {
        if (owed_) CoinRewardFlight::Pay(amount_);
    }
    OwedCoins(const OwedCoins&) = delete;
    OwedCoins& operator=(const OwedCoins&) = delete;
    int Settle() {
        owed_ = false;
        return amount_;
    }
    // Nothing will be paid after all (no canvas to fly to).
    void Cancel() {
        owed_ = false;
        SaveStore& store = SaveStore::Instance();
        AddPending(store, -amount_);
        store.Save();
    }

  private:
    int amount_;
    bool owed_ = true;
};

}  // namespace

Routine CoinRewardFlight::Run(Settings settings) {
    OwedCoins owed(settings.payAmount);
    if (settings.resumeGame == Resume::AtStart) ResumeGame();
    co_await NextFrame{};
    if (!settings.startedLine.empty()) Log::Info(settings.startedLine);

    Canvas* canvas = World::Current()->FindObjectOfType<Canvas>();
    if (!canvas) {
        Log::Error(settings.canvasMissingError);
        owed.Cancel();
        co_return;
    }
    Ref<Transform> canvasTransform = canvas->transform();
    if (!settings.coinPrefab || !settings.startPoint || !settings.coinDestination) {
        Log::Warning("Coin reward flight: coin image, start point or destination not set; no coins fly");
    }

    for (int i = 0; i < settings.coinCount; ++i) {
        if (canvasTransform) LaunchCoin(settings, canvasTransform.get(), i);
        co_await WaitForSeconds(0.1f);
    }
    if (settings.waitForLastCoin) co_await WaitForSeconds(settings.flightDuration);

    ShowBalance(settings, Pay(owed.Settle()));
    Log::Info(settings.completedLine);

    if (settings.resumeGame == Resume::AtEnd) {
        if (settings.resumeWhen) co_await WaitUntil(settings.resumeWhen);
        ResumeGame();
        co_await NextFrame{};
    }
}

void CoinRewardFlight::LaunchCoin(const Settings& settings, Transform* canvas, int index) {
    if (!settings.coinPrefab || !settings.startPoint || !settings.coinDestination) return;
    World& world = *World::Current();
    GameObject* coin = world.Instantiate(settings.coinPrefab, settings.startPoint->position(), 0.f, canvas);
    if (!coin) return;
    if (!settings.coinLayer.empty()) {
        int layer = Layers::NameToLayer(settings.coinLayer);
        if (layer >= 0) coin->layer = layer;
    }
    // Read once per launch: a counter that moves later is not followed by coins already in the
    // air.
    Vector3 target = settings.coinDestination->position();
    if (settings.flattenDestinationZ) target.z = 0.f;

    Transform* t = coin->transform();
    Ref<GameObject> coinRef = coin;
    // Copied because the tween can outlive the routine that owns the settings.
    std::string arrivedLine = settings.coinArrivedLine;
    Tweens::Move(t, target, settings.flightDuration)
        .SetEase(settings.moveEase)
        .OnComplete([coinRef, arrivedLine, index] {
            if (coinRef) World::Current()->Destroy(coinRef.get());
            if (!arrivedLine.empty()) Log::Info(Localization::Format(arrivedLine, {std::to_string(index)}));
        });
    // Starts invisible and grows to full size in the first half of the flight, 1.25 s of the
    // default 2.5 s.
    t->SetLocalScale({0.f, 0.f, 0.f});
    Tweens::Scale(t, 1.f, settings.flightDuration * 0.5f).SetEase(Ease::OutBack);
}

// A reward must not be lost because the scene has no score keeper: the store then takes the coins.
CoinRewardFlight::Payment CoinRewardFlight::Pay(int amount) {
    SaveStore& store = SaveStore::Instance();
    Payment payment;
    if (ScoreManager* keeper = ScoreManager::instance.get()) {
        payment.before = keeper->currentCoins;
        keeper->currentCoins = SaturatingAdd(keeper->currentCoins, amount);
        payment.after = keeper->currentCoins;
    } else {
        payment.before = StoredCoins(store);
        payment.after = SaturatingAdd(payment.before, amount);
    }
    store.SetInt("Coins", payment.after);
    AddPending(store, -amount);
    store.Save();
    NotifyBalanceChanged(payment.after);
    return payment;
}

void CoinRewardFlight::SettlePending(SaveStore& store) {
    if (!store.HasKey(kPendingKey)) return;
    const int pending = store.GetIntIn(kPendingKey, 0, 0, INT32_MAX);
    store.SetInt("Coins", SaturatingAdd(StoredCoins(store), pending));
    store.DeleteKey(kPendingKey);
    store.Save();
    Log::Info("Coins owed by an unfinished reward paid: " + std::to_string(pending));
}

int CoinRewardFlight::SubscribeBalanceChanged(BalanceListener listener) {
    const int id = nextBalanceListener++;
    balanceListeners.push_back({id, std::move(listener)});
    return id;
}

void CoinRewardFlight::UnsubscribeBalanceChanged(int id) {
    std::erase_if(balanceListeners, [id](const BalanceSubscription& s) { return s.id == id; });
}

void CoinRewardFlight::NotifyBalanceChanged(int balance) {
    // A listener may unsubscribe (close its scene's panel) while it is told: walk a copy.
    const std::vector<BalanceSubscription> listeners = balanceListeners;
    for (const BalanceSubscription& s : listeners) {
        if (s.listener) s.listener(balance);
    }
}

void CoinRewardFlight::ShowBalance(const Settings& settings, Payment payment) {
    ScoreManager* keeper = ScoreManager::instance.get();
    if (!keeper || !keeper->coinText) return;
    Ref<Text> label = keeper->coinText;
    if (settings.labelCountUpDuration <= 0.f) {
        label->text = BalanceText(settings, keeper->coinsLocalizedString, payment.after);
        return;
    }
    // Settings are copied: the owner's routine may be gone before the count-up ends.
    Settings style = settings;
    LocalizedString keeperCaption = keeper->coinsLocalizedString;
    int from = payment.before;
    Tweens::To<int>(
        label.get(), [from] { return from; },
        [label, style, keeperCaption](int value) {
            if (label) label->text = BalanceText(style, keeperCaption, value);
        },
        payment.after, settings.labelCountUpDuration)
        .SetEase(Ease::OutQuad);
}

// The menus have no pause controller and no game to resume; only the ad's hold on the sound is lifted.
void CoinRewardFlight::ResumeGame() {
    if (GameController* controller = GameController::Instance.get()) {
        controller->ResumeGame();
    } else {
        AudioListener::SetPause(false);
    }
}

}  // namespace vs
