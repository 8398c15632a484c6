#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdNetworkA.h"
#include "engine/core/Behaviour.h"

namespace vs {

// An interstitial of ad network A: loaded when the object starts and whenever a ReklamTriger asks, shown by
// a scene control. Nothing listens to its close: a shown ad stays held until the next load.
class ReklamManager final : public Behaviour {
  public:
    std::string _adUnitId;

    ReklamManager();
    void Start() override;
    void OnDestroy() override;

    void LoadInterstitialAd();
    void ShowInterstitialAd();

    bool holdsAd() const { return _interstitialAd != nullptr; }

  private:
    void OnLoadResult(std::shared_ptr<FullScreenAdA> ad, std::optional<AdErrorA> error);

    std::shared_ptr<FullScreenAdA> _interstitialAd;
};

}  // namespace vs
