#pragma once

#include <functional>

namespace vs {

// Whether the level end may offer ads (the watch-ad button, the rewarded-interstitial offer). Without an ad
// network those buttons could only do nothing, so they stay hidden. An ad network that becomes available
// sets `available`; unset, no ad is offered.
struct AdOffers final {
    static inline std::function<bool()> available;

    static bool Available() { return available && available(); }
};

}  // namespace vs
