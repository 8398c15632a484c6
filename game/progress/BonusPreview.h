#pragma once

#include "engine/core/Behaviour.h"

namespace vs {

// Plays a bird bonus through the scene's score keeper shortly after the scene starts, as a won level
// would: for looking at the bonus panel, the count-up and the coin flight in a preview scene.
class BonusPreview final : public Behaviour {
  public:
    int remainingBirds = 3;
    int bonusPerBird = 1000;
    float delay = 0.2f;

    void Start() override;
    // The level-complete calls of the bird budget: the bonus, then its count-up.
    void PlayBonus();
};

}  // namespace vs
