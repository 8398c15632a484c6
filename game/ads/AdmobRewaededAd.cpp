/*
 * Runs a loop of load, show, pay and reload for one rewarded ad. Start initialises the network,
 * whose callback begins the first load; a loaded ad gets its event handlers and unlocks the
 * button, and a press shows it. The closed and failed-to-show events release the game and load the
 * next ad. The reward starts a separate coin flight, which watches adOpen_ to know when the ad has
 * gone. Network callbacks go through OnMainThread with this behaviour as owner.
 */
#include "game/ads/AdmobRewaededAd.h"

#include "engine/ads/AdService.h"
#include "engine/ads/MainThreadCallback.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/localization/Localization.h"
#include "game/ads/AdText.h"
#include "game/progress/CoinRewardFlight.h"

namespace vs {

AdmobRewaededAd::AdmobRewaededAd() {
    const auto& units = adtext::Settings().a.rewarded;
    androidAdUnitId = units.android;
    iOSAdUnitId = units.ios;
}

void AdmobRewaededAd::Awake() {
    // A later copy passes on its wiring before it is destroyed, since its button and indicator
    // belong to the scene that is now in use.
    if (Instance && Instance.get() != this) {
        Instance->TakeSceneWiring(*this);
        world().Destroy(gameObject());
        return;
    }
    Instance = this;
    world().DontDestroyOnLoad(gameObject());
    // Chosen once here, so later changes to the two public ids have no effect on loads. Platforms
    // other than iPhone use the Android id.
    adUnitId = Device::Platform() == DevicePlatform::IPhonePlayer ? iOSAdUnitId : androidAdUnitId;
    if (showAdButton) showAdButton->interactable = false;
    if (testMode) {
        if (AdNetworkA* network = AdService::NetworkA()) network->SetTestDeviceIds({"SIMULATOR"});
    }
}

void AdmobRewaededAd::Start() {
    // A copy that gave way in Awake must not initialise the network or start a load of its own.
    if (Instance.get() != this) return;
    AdNetworkA* network = AdService::NetworkA();
    if (!network) {
        Log::Warning("AdmobRewaededAd: ad network A is not available");
        return;
    }
    network->Initialize(OnMainThread<>(this, [this] {
        Log::Info("AdMob başlatıldı");
        LoadRewardedAd();
    }));
}

void AdmobRewaededAd::OnDestroy() {
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
}

void AdmobRewaededAd::LoadRewardedAd() {
    // The held ad is given up before the request, so holdsAd() is false until a new result
    // arrives.
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    Log::Info("Ödüllü reklam yükleniyor.");
    if (loadingIndicator) loadingIndicator->SetActive(true);
    adtext::LoadFullScreenA(this, AdFormatA::Rewarded, adUnitId,
                            [this](std::shared_ptr<FullScreenAdA> ad, std::optional<AdErrorA> error) {
                                OnLoadResult(std::move(ad), std::move(error));
                            });
}

void AdmobRewaededAd::OnLoadResult(std::shared_ptr<FullScreenAdA> ad, std::optional<AdErrorA> error) {
    // An ad that comes with an error counts as a failure and is destroyed. With neither an ad nor
    // an error, ErrorOf supplies an internal error, so the retry is still scheduled.
    if (!ad || error) {
        AdErrorA e = adtext::ErrorOf(error);
        Log::Error("Ödüllü reklam yüklenirken hata oluştu: " + e.ToString());
        if (ad) ad->Destroy();
        HandleRewardedAdFailedToLoad(e);
        return;
    }
    // A result that arrives after a newer load began replaces what that load would bring; drop the old ad.
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd = std::move(ad);
    Log::Info("Ödüllü reklam başarıyla yüklendi.");
    HandleRewardedAdLoaded();
}

void AdmobRewaededAd::HandleRewardedAdLoaded() {
    Log::Info("Ödüllü reklam yüklendi.");
    if (loadingIndicator) loadingIndicator->SetActive(false);
    // Stays true from the first load on; TakeSceneWiring uses it to decide whether a new scene's
    // button starts enabled.
    everLoaded_ = true;
    EnableShowButton();
    FullScreenEventsA events;
    events.closed = OnMainThread<>(this, [this] {
        Log::Info("Reklam kapatıldı.");
        HandleRewardedAdClosed();
    });
    events.failedToShow = OnMainThread<AdErrorA>(this, [this](AdErrorA e) {
        Log::Error("Reklam gösterilirken hata oluştu: " + e.ToString());
        HandleRewardedAdFailedToShow(e);
    });
    events.paid = OnMainThread<AdValueA>(this, [](AdValueA value) {
        Log::Info("Reklam geliri: " + std::to_string(value.value) + " " + value.currencyCode);
    });
    rewardedAd->SetEvents(std::move(events));
}

void AdmobRewaededAd::EnableShowButton() {
    if (!showAdButton) return;
    showAdButton->interactable = true;
    // This runs after each load, so old listeners are cleared first; otherwise one press would
    // call ShowRewardedAd once per load so far.
    showAdButton->onClick.RemoveAllListeners();
    showAdButton->onClick.AddListener([this] { ShowRewardedAd(); });
}

void AdmobRewaededAd::HandleRewardedAdFailedToLoad(const AdErrorA& error) {
    Log::Error("Ödüllü reklam yüklenemedi: " + error.GetMessage());
    if (loadingIndicator) loadingIndicator->SetActive(false);
    // The method is given by name, so a rename must change this string as well.
    Invoke("LoadRewardedAd", 30.f);
}

void AdmobRewaededAd::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->CanShowAd()) {
        Log::Info("Ödüllü reklam gösteriliyor.");
        // The hold and the flag are set before Show, so that an event raised by the show finds
        // both in place and can undo them.
        adtext::HoldGameForAd();
        adOpen_ = true;
        rewardedAd->Show(OnMainThread<AdRewardA>(this, [this](AdRewardA reward) {
            // The reported amount is only logged; the flight pays the fixed kNetworkACoins.
            Log::Info(Localization::Format("Kullanıcı ödül kazandı: {0} {1}", {adtext::Amount(reward.amount), reward.type}));
            StartRoutine(RewardPlayerWithAnimation());
        }));
        return;
    }
    Log::Info("Ödüllü reklam henüz hazır değil.");
    // A press without a showable ad starts a new load, which also discards an ad that is held but
    // can no longer be shown.
    LoadRewardedAd();
}

void AdmobRewaededAd::HandleRewardedAdClosed() {
    // Clearing the flag is what lets a reward flight that is waiting on adOpen_ resume the game.
    adOpen_ = false;
    Log::Info("Ödüllü reklam kapatıldı.");
    adtext::ReleaseGameAfterAd();
    LoadRewardedAd();
}

void AdmobRewaededAd::HandleRewardedAdFailedToShow(const AdErrorA& error) {
    adOpen_ = false;
    Log::Error("Ödüllü reklam gösterilemedi: " + error.GetMessage());
    adtext::ReleaseGameAfterAd();
    LoadRewardedAd();
}

Routine AdmobRewaededAd::RewardPlayerWithAnimation() {
    Ref<AdmobRewaededAd> self = this;
    return CoinRewardFlight::Run(
        adtext::NetworkAFlight(coinPrefab, showAdButton, coinDestination, coinRewardAmount, animationDuration,
                               [self] { return !self || !self->adOpen_; }));
}

// The instance keeps the first scene's wiring; once that scene is gone, the newcomer's takes its place, so
// the watch-ad button of every later scene works too.
void AdmobRewaededAd::TakeSceneWiring(AdmobRewaededAd& newcomer) {
    if (!coinDestination) coinDestination = newcomer.coinDestination;
    if (!coinPrefab) coinPrefab = newcomer.coinPrefab;
    if (!loadingIndicator && newcomer.loadingIndicator) {
        loadingIndicator = newcomer.loadingIndicator;
        loadingIndicator->SetActive(false);
    }
    if (!showAdButton && newcomer.showAdButton) {
        showAdButton = newcomer.showAdButton;
        // Once an ad has loaded, the button is enabled even during a reload; a press then takes
        // the not-ready path of ShowRewardedAd.
        if (everLoaded_) EnableShowButton();
        else showAdButton->interactable = false;
    }
    newcomer.showAdButton.reset();
    newcomer.loadingIndicator.reset();
}

}  // namespace vs
