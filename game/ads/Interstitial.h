#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace vs {

// Network B's interstitial: loaded once when the network has started, shown by a scene control.
class Interstitial final : public Behaviour {
  public:
    std::string _androidAdUnitId;
    std::string _iOSAdUnitId;

    Interstitial();
    void Awake() override;

    void LoadAd();
    void ShowAd();

    const std::string& unitInUse() const { return _adUnitId; }

  private:
    std::string _adUnitId;
};

}  // namespace vs
