/*
 * Keeps at most one full-screen ad of network A. Start initialises the network and requests an ad,
 * the result arrives in OnLoadResult, which alone fills _interstitialAd, and ShowInterstitialAd
 * uses what is held. Whichever path drops or replaces the held ad calls Destroy on it first.
 */
#include "game/ads/ReklamManager.h"

#include "engine/ads/AdService.h"
#include "engine/ads/MainThreadCallback.h"
#include "engine/core/Log.h"
#include "game/ads/AdText.h"

namespace vs {

ReklamManager::ReklamManager() { _adUnitId = adtext::Settings().a.interstitial.android; }

void ReklamManager::Start() {
    if (AdNetworkA* network = AdService::NetworkA()) network->Initialize(OnMainThread<>(this, [] {}));
    LoadInterstitialAd();
}

void ReklamManager::OnDestroy() {
    if (_interstitialAd) _interstitialAd->Destroy();
    _interstitialAd.reset();
}

void ReklamManager::LoadInterstitialAd() {
    if (_interstitialAd) {
        _interstitialAd->Destroy();
        _interstitialAd.reset();
    }
    Log::Info("Loading the interstitial ad.");
    adtext::LoadFullScreenA(this, AdFormatA::Interstitial, _adUnitId,
                            [this](std::shared_ptr<FullScreenAdA> ad, std::optional<AdErrorA> error) {
                                OnLoadResult(std::move(ad), std::move(error));
                            });
}

void ReklamManager::OnLoadResult(std::shared_ptr<FullScreenAdA> ad, std::optional<AdErrorA> error) {
    // An ad that arrives together with an error counts as failed and is destroyed, not kept.
    if (!ad || error) {
        AdErrorA e = adtext::ErrorOf(error);
        Log::Error("interstitial ad failed to load an ad with error : " + e.ToString());
        if (ad) ad->Destroy();
        return;
    }
    Log::Info("Interstitial ad loaded with response : " + ad->GetResponseInfo());
    // Loads can overlap, because a request clears only the ad held at that moment. If two succeed,
    // the second result finds the first one's ad here and has to destroy it before taking its
    // place.
    if (_interstitialAd) _interstitialAd->Destroy();
    _interstitialAd = std::move(ad);
}

void ReklamManager::ShowInterstitialAd() {
    if (_interstitialAd && _interstitialAd->CanShowAd()) {
        Log::Info("Showing interstitial ad.");
        _interstitialAd->Show();
    } else {
        Log::Error("Interstitial ad is not ready yet.");
    }
}

}  // namespace vs
