#include "game/menu/RewardedAdRequests.h"

#include "engine/core/Log.h"

namespace vs {

// Neither rewarded-ad behaviour is part of this build, so both instances are always absent: nothing is
// asked to load and the panel alone tells the player.
void RequestRewardedAdLoads() {
    Log::Info("Ödüllü reklam nesnesi yok: RewardedAdsButton ve AdmobRewaededAd yüklenmedi");
}

}  // namespace vs
