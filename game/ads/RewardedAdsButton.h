#pragma once

#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/content/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"

namespace vs {

// Ad network B's rewarded video on a watch-ad button: loads only when asked (by the network's initialiser,
// the main menu), enables the button once loaded, and pays `coinAmount` coins through the coin reward flight
// for a completed view. One instance for the run; a later scene's copy hands over its button and coin
// destination once the instance's are gone.
class RewardedAdsButton final : public Behaviour {
  public:
    static inline thread_local Ref<RewardedAdsButton> Instance;

    Ref<Button> _showAdButton;
    std::string _androidAdUnitId;
    std::string _iOSAdUnitId;
    Template coinPrefab;
    Ref<GameObject> coinDestination;
    static constexpr int kDefaultCoinAmount = 10;
    int coinAmount = kDefaultCoinAmount;
    float animationDuration = 1.5f;
    Ease easeType = Ease::OutBack;

    RewardedAdsButton();
    void Awake() override;
    void OnDestroy() override;

    void LoadAd();
    void ShowAd();

    const std::string& unitInUse() const { return _adUnitId; }

  private:
    void OnUnityAdsAdLoaded(const std::string& unit);
    void OnUnityAdsFailedToLoad(const std::string& unit, LoadErrorB error, const std::string& message);
    void OnUnityAdsShowComplete(const std::string& unit, ShowCompletionStateB state);
    void OnUnityAdsShowFailure(const std::string& unit, ShowErrorB error, const std::string& message);
    void EnableShowButton();
    void TakeSceneWiring(RewardedAdsButton& newcomer);
    Routine RewardPlayerWithAnimation();

    std::string _adUnitId;
    bool loaded_ = false;  // a load completed and no show has used it yet
};

}  // namespace vs
