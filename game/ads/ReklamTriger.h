#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ads/ReklamManager.h"

namespace vs {

// A trigger zone: an object tagged "Player" entering it makes the interstitial of network A load again.
class ReklamTriger final : public Behaviour {
  public:
    Ref<ReklamManager> reklam;

    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace vs
