/*
 * Requests and shows a full-screen ad through network B, using one unit id per platform. The
 * constructor fills both ids from the settings, Awake picks the one in use, and LoadAd and ShowAd
 * pass it to the network, so Awake has to run before either. Results only reach the log: no state
 * here tells whether an ad is loaded.
 */
#include "game/ads/Interstitial.h"

#include "engine/ads/AdService.h"
#include "engine/ads/MainThreadCallback.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/ads/AdText.h"

namespace vs {

Interstitial::Interstitial() {
    const auto& units = adtext::Settings().b.interstitial;
    _androidAdUnitId = units.android;
    _iOSAdUnitId = units.ios;
}

void Interstitial::Awake() {
    // IPhonePlayer gets the iOS id and every other platform the Android one. The choice waits
    // until Awake so that ids written to the public fields after construction still count.
    _adUnitId = Device::Platform() == DevicePlatform::IPhonePlayer ? _iOSAdUnitId : _androidAdUnitId;
}

void Interstitial::LoadAd() {
    Log::Info("Loading Ad: " + _adUnitId);
    AdNetworkB* network = AdService::NetworkB();
    if (!network) return;
    LoadListenerB listener;
    listener.failed = OnMainThread<std::string, LoadErrorB, std::string>(
        this, [](std::string unit, LoadErrorB error, std::string message) {
            Log::Info("Error loading Ad Unit: " + unit + " - " + ErrorName(error) + " - " + message);
        });
    network->Load(_adUnitId, std::move(listener));
}

void Interstitial::ShowAd() {
    Log::Info("Showing Ad: " + _adUnitId);
    AdNetworkB* network = AdService::NetworkB();
    if (!network) return;
    ShowListenerB listener;
    listener.completed = OnMainThread<std::string, ShowCompletionStateB>(
        this, [](std::string, ShowCompletionStateB) { Log::Info("Interstitial ad shown complete"); });
    listener.failed = OnMainThread<std::string, ShowErrorB, std::string>(
        this, [](std::string unit, ShowErrorB error, std::string message) {
            Log::Info("Error showing Ad Unit " + unit + ": " + ErrorName(error) + " - " + message);
        });
    network->Show(_adUnitId, std::move(listener));
}

}  // namespace vs
