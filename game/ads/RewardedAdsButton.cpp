/*
 * Runs a rewarded ad from load to payout through one instance that outlives scene changes. LoadAd
 * leads to a callback that enables the button, a press calls ShowAd, and a completed view starts
 * the coin flight. The network's answers pass through OnMainThread before they touch this object.
 * ShowAd holds the game, and each way a show can end here releases it.
 */
#include "game/ads/RewardedAdsButton.h"

#include "engine/ads/AdService.h"
#include "engine/ads/MainThreadCallback.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/localization/Localization.h"
#include "game/ads/AdText.h"
#include "game/progress/CoinRewardFlight.h"
#include "game/progress/ScoreManager.h"

namespace vs {

RewardedAdsButton::RewardedAdsButton() {
    const auto& units = adtext::Settings().b.rewarded;
    _androidAdUnitId = units.android;
    _iOSAdUnitId = units.ios;
}

void RewardedAdsButton::Awake() {
    // Read before Instance is assigned, since the last line of Awake must still know whether this
    // object came first.
    bool first = !Instance;
    if (first) {
        Instance = this;
        world().DontDestroyOnLoad(gameObject());
    } else {
        world().Destroy(gameObject());
    }
    // Every platform other than iPhone takes the Android id, desktop included.
    _adUnitId = Device::Platform() == DevicePlatform::IPhonePlayer ? _iOSAdUnitId : _androidAdUnitId;
    // Must come before the hand-over below: if the kept instance already has an ad loaded, it
    // enables this same button, and disabling it afterwards would undo that.
    if (_showAdButton) _showAdButton->interactable = false;
    if (!first && Instance.get() != this) Instance->TakeSceneWiring(*this);
}

void RewardedAdsButton::OnDestroy() {
    if (_showAdButton) _showAdButton->onClick.RemoveAllListeners();
}

void RewardedAdsButton::LoadAd() {
    Log::Info("Loading Ad: " + _adUnitId);
    AdNetworkB* network = AdService::NetworkB();
    if (!network) return;
    LoadListenerB listener;
    listener.loaded = OnMainThread<std::string>(this, [this](std::string unit) { OnUnityAdsAdLoaded(unit); });
    listener.failed = OnMainThread<std::string, LoadErrorB, std::string>(
        this, [this](std::string unit, LoadErrorB error, std::string message) {
            OnUnityAdsFailedToLoad(unit, error, message);
        });
    network->Load(_adUnitId, std::move(listener));
}

void RewardedAdsButton::OnUnityAdsAdLoaded(const std::string& unit) {
    Log::Info("Ad Loaded: " + unit);
    // An answer for another unit leaves the button disabled.
    if (unit != _adUnitId) return;
    loaded_ = true;
    EnableShowButton();
}

void RewardedAdsButton::EnableShowButton() {
    if (!_showAdButton) return;
    // Clearing first keeps one listener however many loads complete; otherwise a second load would
    // make one press call ShowAd twice. Listeners added elsewhere are removed too.
    _showAdButton->onClick.RemoveAllListeners();
    _showAdButton->onClick.AddListener([this] { ShowAd(); });
    _showAdButton->interactable = true;
}

void RewardedAdsButton::OnUnityAdsFailedToLoad(const std::string& unit, LoadErrorB error, const std::string& message) {
    // A failed load is only logged: the button keeps its state and no new attempt starts here.
    Log::Info("Error loading Ad Unit " + unit + ": " + ErrorName(error) + " - " + message);
}

void RewardedAdsButton::ShowAd() {
    adtext::HoldGameForAd();
    if (_showAdButton) _showAdButton->interactable = false;
    // The loaded ad counts as used as soon as a show is asked for, even if the show then fails.
    // The button stays off until another LoadAd succeeds.
    loaded_ = false;
    AdNetworkB* network = AdService::NetworkB();
    if (!network) {
        adtext::ReleaseGameAfterAd();
        return;
    }
    ShowListenerB listener;
    listener.completed = OnMainThread<std::string, ShowCompletionStateB>(
        this, [this](std::string unit, ShowCompletionStateB state) { OnUnityAdsShowComplete(unit, state); });
    listener.failed = OnMainThread<std::string, ShowErrorB, std::string>(
        this, [this](std::string unit, ShowErrorB error, std::string message) {
            OnUnityAdsShowFailure(unit, error, message);
        });
    network->Show(_adUnitId, std::move(listener));
}

void RewardedAdsButton::OnUnityAdsShowComplete(const std::string& unit, ShowCompletionStateB state) {
    Log::Info("Ad show complete: " + unit + ", state: " + StateName(state));
    if (unit != _adUnitId) {
        Log::Info("Wrong ad unit ID: expected " + _adUnitId + ", got " + unit);
        adtext::ReleaseGameAfterAd();
        return;
    }
    Log::Info("Correct ad unit ID matched");
    // Only a view that reached Completed pays; any other state releases the game and ends without
    // coins.
    if (state != ShowCompletionStateB::Completed) {
        Log::Info(Localization::Format("Ad not completed, state: {0}", {StateName(state)}));
        adtext::ReleaseGameAfterAd();
        return;
    }
    Log::Info("Ad fully completed, starting reward process");
    adtext::ReleaseGameAfterAd();  // the ad has gone; the flight then resumes the game as well
    // A view watched to the end is paid also where the scene has no score keeper (the flight then pays
    // into the saved balance); the line still tells that the counter cannot show it.
    if (!ScoreManager::instance) Log::Error("ScoreManager instance is null!");
    StartRoutine(RewardPlayerWithAnimation());
    Log::Info("Reward sequence started");
}

void RewardedAdsButton::OnUnityAdsShowFailure(const std::string& unit, ShowErrorB error, const std::string& message) {
    Log::Info("Error showing Ad Unit " + unit + ": " + ErrorName(error) + " - " + message);
    adtext::ReleaseGameAfterAd();
}

// Builds the flight's settings from this object's fields and returns the routine for the caller to
// start. Without a button or a destination, the matching point keeps the default of the settings.
Routine RewardedAdsButton::RewardPlayerWithAnimation() {
    CoinRewardFlight::Settings s;
    s.coinPrefab = coinPrefab;
    if (_showAdButton) s.startPoint = _showAdButton->transform();
    if (coinDestination) s.coinDestination = coinDestination->transform();
    s.coinCount = coinAmount;
    s.flightDuration = animationDuration;
    s.moveEase = easeType;
    s.flattenDestinationZ = true;
    s.coinLayer = "UI";
    s.waitForLastCoin = true;
    // Same value as coinCount, so the default of 10 sends 10 coins flying for 10 paid.
    s.payAmount = coinAmount;
    s.resumeGame = CoinRewardFlight::Resume::AtStart;
    s.labelCountUpDuration = 0.5f;
    s.canvasMissingError = "Main canvas not found!";
    s.startedLine = "Reward animation started";
    s.coinArrivedLine = "Coin {0} reached destination";
    s.completedLine = "Reward process completed";
    return CoinRewardFlight::Run(std::move(s));
}

// Fills only the references that the kept instance lacks, so wiring that is still alive is never
// replaced.
void RewardedAdsButton::TakeSceneWiring(RewardedAdsButton& newcomer) {
    if (!coinDestination) coinDestination = newcomer.coinDestination;
    if (!coinPrefab) coinPrefab = newcomer.coinPrefab;
    if (!_showAdButton && newcomer._showAdButton) {
        _showAdButton = newcomer._showAdButton;
        // An ad loaded in an earlier scene can be watched from the new button without loading
        // again.
        if (loaded_) EnableShowButton();
    }
    // The newcomer's destruction must not strip the listeners of the button it handed over.
    newcomer._showAdButton.reset();
}

}  // namespace vs
