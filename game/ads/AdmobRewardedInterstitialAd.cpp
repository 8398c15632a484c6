/*
 * Runs one rewarded interstitial through load, show, pay and reload, with a timed lock on its
 * button. Start initialises the network and its callback begins the first load; each loaded ad
 * gets its event handlers and starts the countdown that unlocks the button. A press holds the game
 * and shows the ad, and the closed or failed-to-show event releases the game and loads again. The
 * reward runs as its own coin flight and follows adOpen_. One instance survives scene changes and
 * adopts the wiring of later copies.
 */
#include "game/ads/AdmobRewardedInterstitialAd.h"

#include <cmath>

#include "engine/ads/AdService.h"
#include "engine/ads/MainThreadCallback.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/localization/Localization.h"
#include "game/ads/AdText.h"
#include "game/progress/CoinRewardFlight.h"

namespace vs {

AdmobRewardedInterstitialAd::AdmobRewardedInterstitialAd() {
    const auto& units = adtext::Settings().a.rewardedInterstitial;
    androidAdUnitId = units.android;
    iOSAdUnitId = units.ios;
}

void AdmobRewardedInterstitialAd::Awake() {
    // The wiring is handed over before the copy's object is destroyed, while its references can
    // still be read.
    if (Instance && Instance.get() != this) {
        Instance->TakeSceneWiring(*this);
        world().Destroy(gameObject());
        return;
    }
    Instance = this;
    world().DontDestroyOnLoad(gameObject());
    // Fixed for the life of the instance; anything that is not an iPhone gets the Android id.
    adUnitId = Device::Platform() == DevicePlatform::IPhonePlayer ? iOSAdUnitId : androidAdUnitId;
    if (showAdButton) showAdButton->interactable = false;
    if (testMode) {
        // Set in Awake so that the test device is known before Start initialises the network.
        if (AdNetworkA* network = AdService::NetworkA()) network->SetTestDeviceIds({"SIMULATOR"});
    }
}

void AdmobRewardedInterstitialAd::Start() {
    // Only the surviving instance may initialise the network; a copy would otherwise load a second
    // ad.
    if (Instance.get() != this) return;
    AdNetworkA* network = AdService::NetworkA();
    if (!network) {
        Log::Warning("AdmobRewardedInterstitialAd: ad network A is not available");
        return;
    }
    network->Initialize(OnMainThread<>(this, [this] {
        Log::Info("AdMob initialized");
        LoadRewardedInterstitialAd();
    }));
}

void AdmobRewardedInterstitialAd::OnDestroy() {
    if (rewardedInterstitialAd) rewardedInterstitialAd->Destroy();
    rewardedInterstitialAd.reset();
}

void AdmobRewardedInterstitialAd::LoadRewardedInterstitialAd() {
    // Destroys the old ad first, so at most one is held, and a press during the load finds none
    // and takes the not-ready path.
    if (rewardedInterstitialAd) {
        rewardedInterstitialAd->Destroy();
        rewardedInterstitialAd.reset();
    }
    Log::Info("Loading rewarded interstitial ad.");
    if (loadingIndicator) loadingIndicator->SetActive(true);
    adtext::LoadFullScreenA(this, AdFormatA::RewardedInterstitial, adUnitId,
                            [this](std::shared_ptr<FullScreenAdA> ad, std::optional<AdErrorA> error) {
                                OnLoadResult(std::move(ad), std::move(error));
                            });
}

void AdmobRewardedInterstitialAd::OnLoadResult(std::shared_ptr<FullScreenAdA> ad, std::optional<AdErrorA> error) {
    // Either a missing ad or a present error means failure. An ad delivered along with an error is
    // destroyed here because nothing else will hold it.
    if (!ad || error) {
        AdErrorA e = adtext::ErrorOf(error);
        Log::Error("Rewarded interstitial ad failed to load: " + e.ToString());
        if (ad) ad->Destroy();
        HandleRewardedInterstitialAdFailedToLoad(e);
        return;
    }
    // Two loads can overlap, for example when a press finds no ad while a load is running. The
    // later result wins and the ad from the earlier one is destroyed.
    if (rewardedInterstitialAd) rewardedInterstitialAd->Destroy();
    rewardedInterstitialAd = std::move(ad);
    Log::Info("Rewarded interstitial ad loaded successfully.");
    HandleRewardedInterstitialAdLoaded();
}

void AdmobRewardedInterstitialAd::HandleRewardedInterstitialAdLoaded() {
    Log::Info("Rewarded interstitial ad loaded.");
    if (loadingIndicator) loadingIndicator->SetActive(false);
    if (showAdButton) {
        // Locked again on each load, since the button may still be enabled from the previous
        // countdown. Clearing the listeners keeps one press to one show.
        showAdButton->interactable = false;
        showAdButton->onClick.RemoveAllListeners();
        showAdButton->onClick.AddListener([this] { ShowRewardedInterstitialAd(); });
        StartRoutine(EnableButtonAfterDelay(5.f));
    }
    FullScreenEventsA events;
    events.closed = OnMainThread<>(this, [this] {
        Log::Info("Rewarded interstitial ad closed.");
        HandleRewardedInterstitialAdClosed();
    });
    events.failedToShow = OnMainThread<AdErrorA>(this, [this](AdErrorA e) {
        Log::Error("Rewarded interstitial ad failed to show: " + e.ToString());
        HandleRewardedInterstitialAdFailedToShow(e);
    });
    events.paid = OnMainThread<AdValueA>(this, [](AdValueA value) {
        Log::Info("Rewarded interstitial ad paid: " + std::to_string(value.value) + " " + value.currencyCode);
    });
    // Uses the member directly, so OnLoadResult must store the ad before it calls this method.
    rewardedInterstitialAd->SetEvents(std::move(events));
}

void AdmobRewardedInterstitialAd::HandleRewardedInterstitialAdFailedToLoad(const AdErrorA& error) {
    Log::Error("Rewarded interstitial ad failed to load: " + error.GetMessage());
    if (loadingIndicator) loadingIndicator->SetActive(false);
    // Retries after 30 seconds. The method is looked up by name, so this string must follow any
    // rename.
    Invoke("LoadRewardedInterstitialAd", 30.f);
}

void AdmobRewardedInterstitialAd::ShowRewardedInterstitialAd() {
    if (rewardedInterstitialAd && rewardedInterstitialAd->CanShowAd()) {
        Log::Info("Showing rewarded interstitial ad.");
        // Done before Show so that a failure event raised by the show itself can still release the
        // game and clear the flag.
        adtext::HoldGameForAd();
        adOpen_ = true;
        rewardedInterstitialAd->Show(OnMainThread<AdRewardA>(this, [this](AdRewardA reward) {
            Log::Info(Localization::Format("User earned reward: {0} {1}", {adtext::Amount(reward.amount), reward.type}));
            HandleUserEarnedReward();
        }));
        return;
    }
    Log::Info("Rewarded interstitial ad not ready yet.");
    LoadRewardedInterstitialAd();
    // The button unlocks after the delay whether or not the load has finished; a press that still
    // finds no ad loads again and restarts the countdown.
    if (showAdButton) {
        showAdButton->interactable = false;
        StartRoutine(EnableButtonAfterDelay(5.f));
    }
}

void AdmobRewardedInterstitialAd::HandleUserEarnedReward() {
    StartRoutine(AdmobRewardPlayerWithAnimation());
    Log::Info("User earned reward from interstitial ad.");
}

void AdmobRewardedInterstitialAd::HandleRewardedInterstitialAdClosed() {
    // Lets the reward flight resume the game; the ad may be rewarded while it is still open, so
    // the flight waits for this flag.
    adOpen_ = false;
    Log::Info("Rewarded interstitial ad closed.");
    adtext::ReleaseGameAfterAd();
    LoadRewardedInterstitialAd();
}

void AdmobRewardedInterstitialAd::HandleRewardedInterstitialAdFailedToShow(const AdErrorA& error) {
    // The hold was taken before the show, so a show that failed has to release it too, or game
    // time would stay at 0.
    adOpen_ = false;
    Log::Error("Rewarded interstitial ad failed to show: " + error.GetMessage());
    adtext::ReleaseGameAfterAd();
    LoadRewardedInterstitialAd();
}

// The countdown on the label, then the button; on game time, so a paused game holds both.
Routine AdmobRewardedInterstitialAd::EnableButtonAfterDelay(float delay) {
    float remainingTime = delay;
    while (remainingTime > 0.f) {
        if (countdownText) {
            countdownText->gameObject()->SetActive(true);
            // Rounding up keeps the label from reaching 00: 5.0 and 4.2 both show as 05, 0.3 shows
            // as 01, and the loop ends at 0.
            std::string seconds = adtext::TwoDigits(static_cast<int>(std::ceil(remainingTime)));
            // Without a localized string the bare digits are shown; otherwise they fill its {0}.
            if (countdownLocalizedString.IsEmpty()) {
                countdownText->text = seconds;
            } else {
                countdownLocalizedString.arguments = {seconds};
                countdownText->text = countdownLocalizedString.GetLocalizedString();
            }
        }
        remainingTime -= Time::deltaTime();
        co_await NextFrame();
    }
    // Checked again after the wait, because the button or label may have gone with its scene
    // during the countdown.
    if (showAdButton) showAdButton->interactable = true;
    if (countdownText) countdownText->gameObject()->SetActive(false);
}

Routine AdmobRewardedInterstitialAd::AdmobRewardPlayerWithAnimation() {
    Ref<AdmobRewardedInterstitialAd> self = this;
    return CoinRewardFlight::Run(
        adtext::NetworkAFlight(coinPrefab, showAdButton, coinDestination, coinRewardAmount, animationDuration,
                               [self] { return !self || !self->adOpen_; }));
}

// Each level has its own offer panel: once the instance's panel went with its scene, the newcomer's is used.
void AdmobRewardedInterstitialAd::TakeSceneWiring(AdmobRewardedInterstitialAd& newcomer) {
    if (!coinDestination) coinDestination = newcomer.coinDestination;
    if (!coinPrefab) coinPrefab = newcomer.coinPrefab;
    // The label and its localized string move together, so the text always matches the label it
    // was set up for.
    if (!countdownText && newcomer.countdownText) {
        countdownText = newcomer.countdownText;
        countdownLocalizedString = newcomer.countdownLocalizedString;
    }
    if (!loadingIndicator && newcomer.loadingIndicator) {
        loadingIndicator = newcomer.loadingIndicator;
        loadingIndicator->SetActive(false);
    }
    if (!showAdButton && newcomer.showAdButton) {
        showAdButton = newcomer.showAdButton;
        showAdButton->interactable = false;
        // With an ad in hand the new button needs its listener and countdown now. Without one it
        // stays locked, and HandleRewardedInterstitialAdLoaded sets it up when a load completes.
        if (rewardedInterstitialAd) {
            showAdButton->onClick.RemoveAllListeners();
            showAdButton->onClick.AddListener([this] { ShowRewardedInterstitialAd(); });
            StartRoutine(EnableButtonAfterDelay(5.f));
        }
    }
    newcomer.showAdButton.reset();
    newcomer.countdownText.reset();
    newcomer.loadingIndicator.reset();
}

}  // namespace vs
