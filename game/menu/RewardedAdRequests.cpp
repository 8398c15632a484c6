/*
 * Passes one request on to both rewarded ad classes; each instance is tested separately, so either
 * may be absent.
 */
#include "game/menu/RewardedAdRequests.h"

#include "game/ads/AdmobRewaededAd.h"
#include "game/ads/RewardedAdsButton.h"

namespace vs {

void RequestRewardedAdLoads() {
    if (RewardedAdsButton* b = RewardedAdsButton::Instance.get()) b->LoadAd();
    if (AdmobRewaededAd* a = AdmobRewaededAd::Instance.get()) a->LoadRewardedAd();
}

}  // namespace vs
