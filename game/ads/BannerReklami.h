#pragma once

#include <memory>

#include "engine/ads/AdNetworkA.h"
#include "engine/core/Behaviour.h"

namespace vs {

// Network A's banner at the top of the screen, reloaded in place every `_refreshTime` seconds of game time.
class BannerReklami final : public Behaviour {
  public:
    float _refreshTime = 60.f;
    float _timer = 0.f;

    BannerReklami();
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void DestroyAd();

    bool holdsView() const { return _bannerView != nullptr; }

  private:
    std::shared_ptr<BannerViewA> _bannerView;
    std::string adUnitId_;
};

}  // namespace vs
