#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vs {

class Text;

// A simple score-threshold level set: once the running score reaches scoreToUnlockNextLevel it unlocks the
// next level and loads it, once per scene load. Unlike the match's level end it counts levels by build
// index. Also offers a game-over panel and a full reset of saved progress. Main thread only.
class GameSet final : public Behaviour {
  public:
    // The live level set of the current scene; empty once its object is gone.
    static inline thread_local Ref<GameSet> instance;

    int score = 0;
    int currentScore = 0;
    int scoreToUnlockNextLevel = 100;
    Ref<GameObject> gameOverPanel;
    Ref<Text> scoreText;  // set per scene

    void Awake() override;
    void Start() override;

    void AddScore(int points);
    void LevelComplete();
    void LoadNextLevel();
    void GameOver();
    // Erases every saved key, saves the empty store and returns to the main menu.
    void ResetGame();

    bool isLevelCompleted() const { return levelCompleted; }

  private:
    void RefreshScoreText();

    int currentLevelIndex = 0;
    bool levelCompleted = false;
};

}  // namespace vs
