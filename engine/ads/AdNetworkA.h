#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdTypes.h"

namespace vs {

// Events of one loaded full-screen ad. Callbacks arrive on a network thread, never on the main thread:
// wrap them with OnMainThread (engine/ads/MainThreadCallback.h) before handing them over.
struct FullScreenEventsA {
    std::function<void()> closed;
    std::function<void(AdErrorA)> failedToShow;
    std::function<void(AdValueA)> paid;
};

// A loaded rewarded, rewarded-interstitial or interstitial ad of network A. Owned by whoever holds the
// pointer; Destroy releases it at the network (later calls do nothing). Main thread only, except that the
// network reads the events from its own thread (SetEvents is safe against that).
class FullScreenAdA {
  public:
    virtual ~FullScreenAdA() = default;
    virtual AdFormatA format() const = 0;
    virtual bool CanShowAd() const = 0;
    // Replaces the events (set them before Show).
    virtual void SetEvents(FullScreenEventsA events) = 0;
    // Shows the ad full screen; `onReward` (rewarded formats) runs on a network thread when the view earns.
    virtual void Show(std::function<void(AdRewardA)> onReward = {}) = 0;
    virtual void Destroy() = 0;
    // The network's description of the response that filled the ad.
    virtual std::string GetResponseInfo() const = 0;
};

// A banner view of network A, drawn once loaded and reloaded in place by every LoadAd.
class BannerViewA {
  public:
    virtual ~BannerViewA() = default;
    virtual void LoadAd() = 0;
    virtual void Destroy() = 0;
};

using FullScreenLoadResultA = std::function<void(std::shared_ptr<FullScreenAdA> ad, std::optional<AdErrorA> error)>;

// Ad network A's SDK as the game sees it. A phone build binds it to the real SDK; desktop and web builds
// use the simulator. Calls are main-thread only; every callback arrives on a network thread.
class AdNetworkA {
  public:
    virtual ~AdNetworkA() = default;
    // Starts the SDK; `onComplete` runs once it is ready (also for later calls once it is).
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // The test devices of the request configuration ("SIMULATOR" for emulators and simulators).
    virtual void SetTestDeviceIds(std::vector<std::string> ids) = 0;
    // Loads a full-screen ad of `format` (not Banner) for `adUnitId` with a fresh, empty request; `result`
    // gets the ad or an error, never both.
    virtual void Load(AdFormatA format, const std::string& adUnitId, FullScreenLoadResultA result) = 0;
    virtual std::shared_ptr<BannerViewA> CreateBannerView(const std::string& adUnitId, BannerSizeA size,
                                                          BannerPositionA position) = 0;
};

}  // namespace vs
