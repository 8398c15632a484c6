#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ads/Banner.h"
#include "game/ads/Interstitial.h"
#include "game/ads/RewardedAdsButton.h"

namespace vs {

// Starts ad network B once per run and, when it is ready, loads its interstitial, rewarded ad and banner.
class AdsInitializer final : public Behaviour {
  public:
    std::string _androidGameId;
    std::string _iOSGameId;
    bool _testMode = false;
    Ref<Interstitial> interstitial;
    Ref<RewardedAdsButton> rewardedAdsButton;
    Ref<Banner> banner;

    AdsInitializer();
    void Awake() override;

    void InitializeAds();

  private:
    void OnInitializationComplete();

    std::string _gameId;
};

}  // namespace vs
