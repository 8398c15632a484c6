#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace vs {

// Writes into an offer's label the coins that the ad behind it pays, so the words never disagree with the
// reward: network "A" pays a fixed amount, network "B" its rewarded ad's coinAmount. A label with a
// LocalizedText gets the amount as argument 0; a plain label gets `format` with {0} replaced.
// Main thread only.
class RewardOfferLabel final : public Behaviour {
public:
    std::string network = "A";
    std::string format = "{0}";

    void Start() override;
    // The coins a rewarded view of `network` pays now; -1 for an unknown network.
    static int CoinsPaidBy(const std::string& network);
};

}  // namespace vs
