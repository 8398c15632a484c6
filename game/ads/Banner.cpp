/*
 * Shows a banner of network B and keeps it fresh. Start sets the position and shows it, while
 * LoadBanner, called by the Update timer, after an error or from outside, requests new content and
 * shows it on arrival.
 */
#include "game/ads/Banner.h"

#include "engine/ads/AdService.h"
#include "engine/ads/MainThreadCallback.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/AdText.h"

namespace vs {

Banner::Banner() {
    const auto& units = adtext::Settings().b.banner;
    _androidAdUnitId = units.android;
    _iOSAdUnitId = units.ios;
    _adUnitId = _androidAdUnitId;
}

void Banner::Start() {
    _adUnitId = _androidAdUnitId;
    AdNetworkB* network = AdService::NetworkB();
    if (!network) return;
    network->SetBannerPosition(_bannerPosition);
    network->ShowBanner(_adUnitId, {[] {}, [] {}, [] {}});
}

void Banner::Update() {
    _timer += Time::deltaTime();
    if (_timer < _refreshTime) return;
    // Restarts from zero, so any overshoot past `_refreshTime` is dropped.
    _timer = 0.f;
    LoadBanner();
}

void Banner::OnDestroy() {
    AdNetworkB* network = AdService::NetworkB();
    if (network && network->IsBannerLoaded()) network->HideBanner();
}

void Banner::LoadBanner() {
    AdNetworkB* network = AdService::NetworkB();
    if (!network) return;
    BannerLoadOptionsB options;
    options.loaded = OnMainThread<>(this, [this] {
        // Fetched again, because this runs after LoadBanner has returned.
        if (AdNetworkB* b = AdService::NetworkB()) b->ShowBanner(_adUnitId);
        Log::Info("Banner loaded");
    });
    options.error = OnMainThread<std::string>(this, [this](std::string message) {
        Log::Error("Banner Error: " + message);
        // This retry runs beside the Update timer and does not reset it.
        Invoke("LoadBanner", 10.f);
    });
    network->LoadBanner(_adUnitId, std::move(options));
}

}  // namespace vs
