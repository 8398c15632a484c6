#pragma once

namespace vs {

// The main menu's one call into the rewarded ads when a level's entry fee cannot be paid: asks
// RewardedAdsButton.Instance to LoadAd and AdmobRewaededAd.Instance to LoadRewardedAd, each only when its
// instance exists. Main thread only.
void RequestRewardedAdLoads();

}  // namespace vs
