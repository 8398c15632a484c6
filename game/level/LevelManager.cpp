/*
 * Counts launches against a fixed budget and turns what is left into a bonus when the level
 * completes. The first instance to wake holds the static reference. Without a score keeper the
 * bonus is dropped, but the count still resets.
 */
#include "game/level/LevelManager.h"

#include "engine/core/World.h"
#include "game/level/LevelScore.h"
#include "game/progress/ScoreManager.h"

namespace vs {

void LevelManager::Awake() {
    if (Instance && Instance.get() != this) {
        world().Destroy(gameObject());
        return;
    }
    Instance = this;
}

// Using the last projectile of the budget breaks the score keeper's chain of consecutive bonuses.
void LevelManager::RegisterBirdUsed() {
    ++birdsUsed;
    if (birdsUsed < startingBirds) return;
    if (ScoreManager* score = LevelScore::Keeper()) score->ResetConsecutiveBonus();
}

void LevelManager::CompleteLevel() {
    const int remaining = startingBirds - birdsUsed;
    // With 5 birds and 3 used, 2 remain and 2000 is shown; a spent or overdrawn budget pays
    // nothing.
    if (remaining >= 1) {
        if (ScoreManager* score = LevelScore::Keeper()) {
            score->CalculateBirdBonus(remaining);
            score->ShowBonusScore(remaining * bonusPerBird);
        }
    }
    ResetBirdCount();
}

void LevelManager::ResetBirdCount() { birdsUsed = 0; }

}  // namespace vs
