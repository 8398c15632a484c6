#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdService.h"
#include "engine/ads/AdSettings.h"
#include "engine/content/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/progress/CoinRewardFlight.h"

namespace vs::adtext {

// A reported amount the way the networks' own logs print a double: "10", "2.5".
std::string Amount(double value);
// At least two digits: 5 -> "05".
std::string TwoDigits(int value);
// The ad settings of the current world (empty ones when there is no ad service).
const AdSettings& Settings();

// The shared steps of network A's full-screen ads.
using LoadHandler = std::function<void(std::shared_ptr<FullScreenAdA>, std::optional<AdErrorA>)>;
// Asks network A for an ad; the result reaches `handler` on the main thread while `owner` lives.
void LoadFullScreenA(Behaviour* owner, AdFormatA format, const std::string& unit, LoadHandler handler);
// The error of a load result, also when the network gave neither an ad nor an error.
AdErrorA ErrorOf(const std::optional<AdErrorA>& error);
// A full-screen ad stops the game under it, as a phone stops an app behind one: from the show until the ad
// has gone, game time stands still and every sound is paused; then both come back as they were. Release
// without a hold only lifts the sound's pause.
void HoldGameForAd();
void ReleaseGameAfterAd();
bool GameHeldForAd();

// What a rewarded view of network A pays, whatever amount the network reports.
inline constexpr int kNetworkACoins = 5;
// Network A's reward flight: `count` coin images from the button to the destination, kNetworkACoins coins,
// then the game resumes once `adClosed` holds (network A rewards while its ad is still open).
CoinRewardFlight::Settings NetworkAFlight(const Template& coinPrefab, const Ref<Button>& from,
                                          const Ref<GameObject>& destination, int count, float seconds,
                                          std::function<bool()> adClosed);

}  // namespace vs::adtext
