#pragma once

#include <functional>
#include <string>

#include "engine/ads/AdTypes.h"

namespace vs {

// Listeners of ad network B. Every callback arrives on a network thread: wrap each with OnMainThread
// (engine/ads/MainThreadCallback.h). Empty functions are skipped.
struct InitializationListenerB {
    std::function<void()> completed;
    std::function<void(InitializationErrorB, std::string message)> failed;
};
struct LoadListenerB {
    std::function<void(std::string unit)> loaded;
    std::function<void(std::string unit, LoadErrorB, std::string message)> failed;
};
struct ShowListenerB {
    std::function<void(std::string unit)> started;
    std::function<void(std::string unit)> clicked;
    std::function<void(std::string unit, ShowCompletionStateB)> completed;
    std::function<void(std::string unit, ShowErrorB, std::string message)> failed;
};
struct BannerLoadOptionsB {
    std::function<void()> loaded;
    std::function<void(std::string message)> error;
};
struct BannerShowOptionsB {
    std::function<void()> shown;
    std::function<void()> hidden;
    std::function<void()> clicked;
};

// Ad network B's SDK as the game sees it: initialised once per run with the application's id, then ad
// units by name. Calls are main-thread only.
class AdNetworkB {
  public:
    virtual ~AdNetworkB() = default;
    virtual bool IsInitialized() const = 0;
    virtual bool IsSupported() const = 0;
    virtual void Initialize(const std::string& gameId, bool testMode, InitializationListenerB listener) = 0;
    virtual void Load(const std::string& unit, LoadListenerB listener) = 0;
    // A unit shows once per load: after a show it must be loaded again.
    virtual void Show(const std::string& unit, ShowListenerB listener) = 0;

    virtual void SetBannerPosition(BannerPositionB position) = 0;
    virtual void LoadBanner(const std::string& unit, BannerLoadOptionsB options) = 0;
    // Shows the banner of `unit`; one shown before it has loaded appears when a load completes.
    virtual void ShowBanner(const std::string& unit, BannerShowOptionsB options = {}) = 0;
    // Hides the banner without destroying it.
    virtual void HideBanner() = 0;
    virtual bool IsBannerLoaded() const = 0;
};

}  // namespace vs
