#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdNetworkA.h"
#include "engine/content/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace vs {

// Keeps one rewarded video of ad network A ready on its watch-ad button and pays 5 coins, through the coin
// reward flight, for a rewarded view. Reloads after every show and 30 s after a failed load. One instance
// lives for the whole run; a later scene's copy hands over its scene wiring (button, indicator, coin
// destination) when the instance has lost its own with the scene it came from, then destroys itself.
class AdmobRewaededAd final : public Behaviour {
  public:
    static inline thread_local Ref<AdmobRewaededAd> Instance;

    std::string androidAdUnitId;
    std::string iOSAdUnitId;
    bool testMode = false;
    Ref<Button> showAdButton;
    Ref<GameObject> loadingIndicator;
    Template coinPrefab;
    Ref<GameObject> coinDestination;
    int coinRewardAmount = 10;
    float animationDuration = 1.5f;

    AdmobRewaededAd();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadRewardedAd();
    void ShowRewardedAd();

    bool holdsAd() const { return rewardedAd != nullptr; }
    const std::string& unitInUse() const { return adUnitId; }

  private:
    void OnLoadResult(std::shared_ptr<FullScreenAdA> ad, std::optional<AdErrorA> error);
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const AdErrorA& error);
    void HandleRewardedAdFailedToShow(const AdErrorA& error);
    void HandleRewardedAdClosed();
    void EnableShowButton();
    void TakeSceneWiring(AdmobRewaededAd& newcomer);
    Routine RewardPlayerWithAnimation();

    std::shared_ptr<FullScreenAdA> rewardedAd;
    std::string adUnitId;
    bool adOpen_ = false;  // from the show until the ad's closed or failed-to-show event
    bool everLoaded_ = false;
};

}  // namespace vs
