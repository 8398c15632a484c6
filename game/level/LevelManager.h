#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vs {

// The level's budget of projectiles: counts launches against it and, when the level is won, pays the bird
// bonus for what is left of it. One per level scene; a second one removes its whole object.
class LevelManager final : public Behaviour {
  public:
    static inline thread_local Ref<LevelManager> Instance;

    int bonusPerBird = 1000;

    int RemainingBirds() const { return startingBirds - birdsUsed; }

    void RegisterBirdUsed();
    void CompleteLevel();
    void ResetBirdCount();

    void Awake() override;

  private:
    friend void RegisterLevelTypes();

    int startingBirds = 5;
    int birdsUsed = 0;
};

}  // namespace vs
