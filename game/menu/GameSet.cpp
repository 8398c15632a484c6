#include "game/menu/GameSet.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Text.h"
#include "game/progress/SavedProgress.h"

namespace vs {

// A second level set in the scene removes its whole object; the first one stays in charge.
void GameSet::Awake() {
    if (instance && instance.get() != this) {
        SetEnabled(false);
        world().Destroy(gameObject());
        return;
    }
    instance = this;
}

void GameSet::Start() {
    currentLevelIndex = world().scenes().activeBuildIndex();
    RefreshScoreText();
}

void GameSet::RefreshScoreText() {
    if (scoreText) scoreText->text = "Score: " + std::to_string(score);
}

void GameSet::AddScore(int points) {
    score += points;
    currentScore = score;
    RefreshScoreText();
    if (!levelCompleted && currentScore >= scoreToUnlockNextLevel) LevelComplete();
}

void GameSet::LevelComplete() {
    if (levelCompleted) return;
    levelCompleted = true;
    SaveStore& store = SaveStore::Instance();
    int reached = StoredLevelReached(store);
    if (currentLevelIndex >= reached) {
        store.SetInt("levelReached", currentLevelIndex + 1);
        store.Save();
    }
    LoadNextLevel();
}

void GameSet::LoadNextLevel() {
    SceneManager& scenes = world().scenes();
    int next = currentLevelIndex + 1;
    if (next < scenes.sceneCountInBuildSettings()) {
        scenes.LoadScene(next);
    } else {
        Log::Info("Tüm leveller tamamlandı!");
        scenes.LoadScene("MainMenu");
    }
}

void GameSet::GameOver() {
    if (gameOverPanel) gameOverPanel->SetActive(true);
}

// Saved at once: a reset that a later crash could undo would bring the old progress back.
void GameSet::ResetGame() {
    SaveStore& store = SaveStore::Instance();
    store.DeleteAll();
    store.Save();
    world().scenes().LoadScene("MainMenu");
}

}  // namespace vs
