/*
 * Passes points to the score keeper and creates pop-ups. Keeper reads the static instance afresh
 * on each call and logs each time it is missing, so its callers need only a null check.
 */
#include "game/level/LevelScore.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/progress/ScoreManager.h"

namespace vs {

ScoreManager* LevelScore::Keeper() {
    ScoreManager* keeper = ScoreManager::instance.get();
    if (!keeper) Log::Warning(kMissingKeeper);
    return keeper;
}

void LevelScore::Add(int points) {
    if (ScoreManager* keeper = Keeper()) keeper->AddScore(points);
}

void LevelScore::Popup(World& world, const Template& popup, Vector3 position) {
    world.Instantiate(popup, position, 0.f);
}

}  // namespace vs
