#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedString.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/match/GameTypes.h"

namespace vs {

class SlingShot;
class CameraFollow;
class RewardedAdsButton;

// Runs one level: waits for the first tap, brings each projectile onto the slingshot, watches each shot
// until everything rests (or 5 s pass), brings the camera back and decides won, lost or next projectile;
// then runs the level-complete or game-over sequence.
class GameManager final : public Behaviour {
public:
    static inline thread_local GameState CurrentGameState = GameState::Start;

    Ref<SlingShot> slingshot;
    Ref<CameraFollow> cameraFollow;
    Ref<GameObject> winPanel;
    Ref<GameObject> losePanel;
    Ref<GameObject> notEnoughCoinsPanel;
    Ref<GameObject> AdmobRewardedInterstitialAdPanel;
    Ref<Text> countdownText;
    Ref<Text> scoreText;
    Ref<Text> highScoreText;
    LocalizedString scoreLocalizedString;
    LocalizedString highScoreLocalizedString;
    Ref<AudioSource> buttonClickSound;
    Ref<Button> watchAdButton;
    Ref<RewardedAdsButton> rewardedAdsButton;
    Ref<Button> pauseButton;  // no longer interactable once the level is lost

    float levelTransitionDelay = 12.f;
    LocalizedString countdownLocalizedString;
    std::vector<Ref<ParticleSystem>> celebrationParticles;
    Ref<AudioSource> backgroundMusic;
    Ref<AudioSource> gameOverSound;
    Ref<Text> gameOverText;
    float textFadeDuration = 1.5f;
    float textScaleDuration = 1.5f;
    float textMoveDuration = 2.f;

    void Start() override;
    void Update() override;

    void UpdateScore(int points);
    void ReturnToMainMenu();
    void PlayButtonClickSound();
    void LevelComplete();
    void WatchAdForCoins();
    void AddSkipButton(Button* button);
    void AdmobClosePanel();
    void CloseNotEnoughCoinsPanel();
    void RestartGame();

    int currentBirdIndex() const { return currentBirdIndex_; }
    int currentLevelIndex() const { return currentLevelIndex_; }

private:
    void Slingshot_BirdThrown();
    bool AllPigsDestroyed() const;
    bool BricksBirdsPigsStoppedMoving() const;
    void AnimateCameraToStartPosition();
    void AnimateBirdToSlingshot();
    void DeclareLost();
    void LoadLevelData();
    void UpdateScoreUI();
    void SaveLevelProgress();
    void PlayCelebrationEffects();
    void LoadNextLevel();
    void ActuallyRestartGame();
    void ResetAudioSources();
    void ClosePanel(GameObject* panel);
    void SetSlingshotUpdates(bool on);

    Routine LevelCompleteSequence();
    Routine GameOverSequence();
    Routine GrowPanel(Ref<GameObject> panel);

    std::vector<Ref<GameObject>> Bricks;
    std::vector<Ref<GameObject>> Birds;
    std::vector<Ref<GameObject>> Pigs;
    int currentBirdIndex_ = 0;
    Ref<GameObject> arrivingBird_;  // the vegetable on its way to the slingshot, while birdArriving_
    bool birdArriving_ = false;
    int currentLevelIndex_ = 0;
    bool isLevelCompleting = false;
    bool customLevel_ = false;  // one of the player's own levels: no fee, no progress kept
};

void RegisterMatchTypes();

}  // namespace vs
