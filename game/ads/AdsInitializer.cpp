/*
 * Picks the platform's game id, starts network B from Awake, and on completion triggers the first
 * load of the three ad behaviours it refers to. Completion may come later, so it is wrapped in
 * OnMainThread with this object as owner.
 */
#include "game/ads/AdsInitializer.h"

#include "engine/ads/AdService.h"
#include "engine/ads/MainThreadCallback.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/ads/AdText.h"

namespace vs {

AdsInitializer::AdsInitializer() {
    const auto& b = adtext::Settings().b;
    _androidGameId = b.gameId.android;
    _iOSGameId = b.gameId.ios;
    _testMode = b.testMode;
}

void AdsInitializer::Awake() { InitializeAds(); }

void AdsInitializer::InitializeAds() {
    _gameId = Device::Platform() == DevicePlatform::IPhonePlayer ? _iOSGameId : _androidGameId;
    AdNetworkB* network = AdService::NetworkB();
    // Leaves early when there is nothing to start: no network, one already initialised, or an
    // unsupported device.
    if (!network || network->IsInitialized() || !network->IsSupported()) return;
    InitializationListenerB listener;
    listener.completed = OnMainThread<>(this, [this] { OnInitializationComplete(); });
    listener.failed = OnMainThread<InitializationErrorB, std::string>(
        this, [](InitializationErrorB error, std::string message) {
            // A failure is only logged; no retry is scheduled here.
            Log::Info(std::string("Ad network B initialization failed: ") + ErrorName(error) + " - " + message);
        });
    network->Initialize(_gameId, _testMode, std::move(listener));
}

void AdsInitializer::OnInitializationComplete() {
    Log::Info("Ad network B initialization complete.");
    // Each reference is checked separately, so a missing one is logged and the others still load.
    if (interstitial) interstitial->LoadAd();
    else Log::Error("AdsInitializer: interstitial is not set");
    if (rewardedAdsButton) rewardedAdsButton->LoadAd();
    else Log::Error("AdsInitializer: rewardedAdsButton is not set");
    if (banner) banner->LoadBanner();
    else Log::Error("AdsInitializer: banner is not set");
}

}  // namespace vs
