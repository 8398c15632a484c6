/*
 * Waits the set delay after the scene starts, then plays one bird bonus and its count-up through
 * the score keeper, or only warns without one.
 */
#include "game/progress/BonusPreview.h"

#include "engine/core/Log.h"
#include "game/progress/ScoreManager.h"

namespace vs {

void BonusPreview::Start() { Invoke("PlayBonus", delay); }

void BonusPreview::PlayBonus() {
    ScoreManager* keeper = ScoreManager::instance.get();
    if (!keeper) {
        Log::Warning("BonusPreview: no score keeper in the scene");
        return;
    }
    keeper->CalculateBirdBonus(remainingBirds);
    keeper->ShowBonusScore(remainingBirds * bonusPerBird);
}

}  // namespace vs
