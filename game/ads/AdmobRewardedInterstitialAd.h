#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdNetworkA.h"
#include "engine/content/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedString.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace vs {

// The level end's rewarded interstitial of ad network A, offered on the panel shown while a won level
// counts down. Its button unlocks only after a five-second countdown (game time) after each completed load
// and each press that found no ad; a rewarded view pays 5 coins through the coin reward flight. One
// instance for the run; a later scene's copy hands over its panel wiring once the instance's is gone.
class AdmobRewardedInterstitialAd final : public Behaviour {
  public:
    static inline thread_local Ref<AdmobRewardedInterstitialAd> Instance;

    std::string androidAdUnitId;
    std::string iOSAdUnitId;
    bool testMode = false;
    Ref<Button> showAdButton;
    Ref<GameObject> loadingIndicator;
    Template coinPrefab;
    Ref<GameObject> coinDestination;
    int coinRewardAmount = 10;
    float animationDuration = 3.f;
    Ref<Text> countdownText;
    LocalizedString countdownLocalizedString;  // {0}: the seconds left, two digits

    AdmobRewardedInterstitialAd();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();

    bool holdsAd() const { return rewardedInterstitialAd != nullptr; }

  private:
    void OnLoadResult(std::shared_ptr<FullScreenAdA> ad, std::optional<AdErrorA> error);
    void HandleRewardedInterstitialAdLoaded();
    void HandleRewardedInterstitialAdFailedToLoad(const AdErrorA& error);
    void HandleRewardedInterstitialAdFailedToShow(const AdErrorA& error);
    void HandleRewardedInterstitialAdClosed();
    void HandleUserEarnedReward();
    void TakeSceneWiring(AdmobRewardedInterstitialAd& newcomer);
    Routine EnableButtonAfterDelay(float delay);
    Routine AdmobRewardPlayerWithAnimation();

    std::shared_ptr<FullScreenAdA> rewardedInterstitialAd;
    std::string adUnitId;
    bool adOpen_ = false;  // from the show until the ad's closed or failed-to-show event
};

}  // namespace vs
