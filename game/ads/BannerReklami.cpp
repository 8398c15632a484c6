/*
 * Holds one banner view of network A: Start creates and loads it, Update reloads the same view on
 * a timer, and OnDestroy releases it. The view may be null, so each use checks it.
 */
#include "game/ads/BannerReklami.h"

#include "engine/ads/AdService.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/AdText.h"

namespace vs {

BannerReklami::BannerReklami() { adUnitId_ = adtext::Settings().a.banner.android; }

void BannerReklami::Start() {
    Log::Info("Creating banner view");
    // An earlier view is destroyed first, since the assignment below would drop the only reference
    // held here.
    if (_bannerView) DestroyAd();
    AdNetworkA* network = AdService::NetworkA();
    if (!network) return;
    _bannerView = network->CreateBannerView(adUnitId_, BannerSizeA::Banner, BannerPositionA::Top);
    Log::Info("Loading banner ad.");
    if (_bannerView) _bannerView->LoadAd();
}

void BannerReklami::Update() {
    _timer += Time::deltaTime();
    if (_timer < _refreshTime) return;
    // Reset even without a view, so the check repeats once per interval.
    _timer = 0.f;
    if (_bannerView) _bannerView->LoadAd();
}

// The view is released with its object, so a banner never outlives the scene that asked for it.
void BannerReklami::OnDestroy() {
    if (_bannerView) _bannerView->Destroy();
    _bannerView.reset();
}

void BannerReklami::DestroyAd() {
    if (!_bannerView) return;
    Log::Info("Destroying banner view.");
    _bannerView->Destroy();
    _bannerView.reset();
}

}  // namespace vs
