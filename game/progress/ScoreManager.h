#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedString.h"

namespace vs {

class BonusEffect;
class Slider;
class Text;

// The score keeper of one scene: the level's running score and high score, the coin balance, their labels,
// and the end-of-level accounting. Everything it keeps between scenes goes through the SaveStore; a new
// scene's keeper loads it again before its first frame. Main thread only.
class ScoreManager final : public Behaviour {
  public:
    // The live keeper of the current scene; empty once its object is gone.
    static inline thread_local Ref<ScoreManager> instance;

    int currentScore = 0;
    int currentLevel = 1;
    int currentCoins = 0;
    int baseBonusPerBird = 1000;
    float bonusMultiplier = 1.5f;
    float bonusAnimationDuration = 2.f;

    Ref<BonusEffect> bonusEffect;
    Ref<Text> bonusText;
    Ref<Text> scoreText;
    Ref<Text> scoreTextBonus;
    Ref<Text> highScoreText;
    Ref<Text> highScoreTextBonus;
    Ref<Text> coinText;
    Ref<Text> totalScoreText;
    Ref<Text> totalCoinText;
    Ref<Slider> scoreBar;

    LocalizedString scoreLocalizedString;
    LocalizedString highScoreLocalizedString;
    LocalizedString coinsLocalizedString;
    LocalizedString totalScoreLocalizedString;
    LocalizedString totalCoinsLocalizedString;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void AddScore(int points);
    // Spends only when the balance covers `amount`; saves the store either way.
    void SpendCoins(int amount);
    // `levelNumber` is only logged: every key uses currentLevel.
    void EndLevel(int levelNumber);
    void CalculateBirdBonus(int remainingBirds);
    void ConvertLevelScoreToCoins();
    // Sum of the stored per-level scores of levels 1 to 25; reads the store only.
    static int CalculateTotalScore();
    int GetScore() const { return currentScore; }
    void ResetConsecutiveBonus() { consecutiveBonusCount = 0; }
    // Starts the animated "+N" count-up on bonusText.
    void ShowBonusScore(int bonus);

    // "{0}: {1}" with the caption's text in the current language and the number in plain digits.
    static std::string LabelLine(const LocalizedString& caption, int value);
    // Round half to even, as the bonus and the count-up show it; clamped to the int range.
    static int RoundHalfToEven(float value);

  private:
    Routine AnimateBonusScore(int bonus);
    static int GetHighScore(int level);
    void SaveHighScore(int level, int score);

    void UpdateScoreUI();
    void UpdateHighScoreUI();
    void UpdateCoinsUI();
    void UpdateTotalScoreUI();
    void UpdateScoreBar();

    int highScore = 0;
    bool keepsRecords_ = true;  // false on the player's own levels: their scores and coins are not kept
    int consecutiveBonusCount = 0;
    Localization::SubscriptionId languageSubscription_ = 0;
};

}  // namespace vs
