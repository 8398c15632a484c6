/*
 * Keeps a level's score, high score and coin balance in memory and copies them to labels, a bar
 * and the save store. Points enter through AddScore, also those of bird bonuses; EndLevel then
 * stores the score, pays coins for it and unlocks the next level. Other code reaches the keeper
 * through instance and may change currentCoins directly, as the coin reward flight does, so the
 * balance in memory leads and the store follows. With keepsRecords_ false the score still counts,
 * but AddScore, CalculateBirdBonus and EndLevel write nothing to the store.
 */
#include "game/progress/ScoreManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/localization/Localization.h"
#include "engine/save/SaveStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/editor/CustomLevelPlay.h"
#include "game/progress/BonusEffect.h"
#include "game/progress/SavedProgress.h"

namespace vs {

namespace {

// Levels 1 to 25 enter the total. EndLevel stores a score for whatever level it is given in
// currentLevel, so a level 26 counts towards the total only if this is raised.
constexpr int kTotalScoreLevels = 25;

std::string HighScoreKey(int level) { return "Level" + std::to_string(level) + "_HighScore"; }
// Holds the score of the last finished run, which EndLevel overwrites even with a lower one; the
// total is therefore a sum of latest scores, not of best ones.
std::string CurrentScoreKey(int level) { return "Level" + std::to_string(level) + "_CurrentScore"; }

// The total is read every frame: build its 25 keys once instead of 25 strings per frame.
const std::array<std::string, kTotalScoreLevels>& TotalScoreKeys() {
    static const auto keys = [] {
        std::array<std::string, kTotalScoreLevels> k;
        // Levels count from 1 and slots from 0: "Level1_CurrentScore" is at index 0,
        // "Level25_CurrentScore" at 24.
        for (int n = 1; n <= kTotalScoreLevels; ++n) k[static_cast<size_t>(n - 1)] = CurrentScoreKey(n);
        return k;
    }();
    return keys;
}

// Shortest text that reads back as the same float ("1", "1.5", "2.25").
std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminating zero, so the end of the text has to come from result.ptr.
    return std::string(buffer, result.ptr);
}

void SetLabel(const Ref<Text>& label, const LocalizedString& caption, int value) {
    if (label) label->text = ScoreManager::LabelLine(caption, value);
}

}  // namespace

std::string ScoreManager::LabelLine(const LocalizedString& caption, int value) {
    std::string line = caption.GetLocalizedString();
    line += ": ";
    line += std::to_string(value);
    return line;
}

int ScoreManager::RoundHalfToEven(float value) { return SaturatingRound(value); }

// A second keeper in the scene removes its whole object; the first one stays in charge.
void ScoreManager::Awake() {
    if (instance && instance.get() != this) {
        SetEnabled(false);
        world().Destroy(gameObject());
        return;
    }
    instance = this;
    // Stays unset on a second keeper, which has returned above without becoming instance.
    keepsRecords_ = !CustomLevelPlay::Active(world());
}

void ScoreManager::Start() {
    // Loaded before the bar is set up, because the high score is the bar's maximum. A level
    // without a record reads 0.
    highScore = GetHighScore(currentLevel);
    if (scoreBar) scoreBar->SetMaxValue(static_cast<float>(highScore));
    currentScore = 0;
    if (scoreBar) scoreBar->SetValue(0.f);
    currentCoins = StoredCoins();
    SetLabel(coinText, coinsLocalizedString, currentCoins);
    UpdateHighScoreUI();
    UpdateScoreUI();
    UpdateTotalScoreUI();
    // The captions follow a language chosen mid-level (the pause menu's settings) in the same frame.
    Ref<ScoreManager> self = this;
    languageSubscription_ = Localization::Instance().SubscribeLanguageChanged([self](LanguageType) {
        if (!self) return;
        self->UpdateScoreUI();
        self->UpdateHighScoreUI();
        self->UpdateCoinsUI();
        self->UpdateTotalScoreUI();
    });
}

void ScoreManager::OnDestroy() {
    // Zero means no subscription was made, for instance when the object goes before Start has run.
    if (languageSubscription_ != 0) Localization::Instance().Unsubscribe(languageSubscription_);
}

void ScoreManager::Update() {
    // AddScore sets the bar's value before it raises the maximum for a new record; this repeat
    // sets the value again under the new maximum.
    UpdateScoreBar();
    UpdateTotalScoreUI();
}

// The high score is stored the moment it is beaten, so a level lost afterwards keeps it.
void ScoreManager::AddScore(int points) {
    currentScore = SaturatingAdd(currentScore, points);
    UpdateScoreUI();
    UpdateScoreBar();
    // Equalling the record changes nothing. With a record of 500 and a score of 450, 100 points
    // give 550, which becomes the new record at once.
    if (currentScore > highScore) {
        highScore = currentScore;
        UpdateHighScoreUI();
        if (keepsRecords_) {
            SaveStore& store = SaveStore::Instance();
            store.SetInt(HighScoreKey(currentLevel), highScore);
            store.Save();
        }
        if (scoreBar) scoreBar->SetMaxValue(static_cast<float>(highScore));
    }
}

void ScoreManager::SpendCoins(int amount) {
    SaveStore& store = SaveStore::Instance();
    // The whole balance may be spent: 50 out of 50 leaves 0. The method returns nothing, so a
    // caller that must know the outcome has to compare currentCoins itself.
    if (currentCoins >= amount) {
        currentCoins = SaturatingSubtract(currentCoins, amount);
        store.SetInt("Coins", currentCoins);
        SetLabel(coinText, coinsLocalizedString, currentCoins);
        store.Save();
    } else {
        Log::Info("Yeterli coin yok!");
    }
    store.Save();
}

int ScoreManager::GetHighScore(int level) { return SaveStore::Instance().GetInt(HighScoreKey(level), 0); }

void ScoreManager::SaveHighScore(int level, int score) {
    // AddScore has normally stored a new record by the time EndLevel calls this, so the values are
    // equal and nothing is written.
    if (GetHighScore(level) < score) {
        SaveStore& store = SaveStore::Instance();
        store.SetInt(HighScoreKey(level), score);
        store.Save();
    }
}

void ScoreManager::ConvertLevelScoreToCoins() {
    SaveStore& store = SaveStore::Instance();
    // Reads the stored score, not currentScore, so EndLevel must write this key before it calls
    // here.
    int score = store.GetInt(CurrentScoreKey(currentLevel), 0);
    // One coin per full 1000 points and at least one: 12999 gives 12, 400 gives 1. Each call pays
    // again, so call it once per finished level.
    int gain = std::max(1, score / 1000);
    currentCoins = SaturatingAdd(currentCoins, gain);
    store.SetInt("Coins", currentCoins);
    UpdateCoinsUI();
    Log::Info("Level " + std::to_string(currentLevel) + " puanı " + std::to_string(gain) +
              " coin'e çevrildi");
    store.Save();
}

// levelNumber goes to the log alone; the save keys and the unlock below use currentLevel.
void ScoreManager::EndLevel(int levelNumber) {
    Log::Info("EndLevel çağrıldı - Level: " + std::to_string(levelNumber) +
              ", Current Level: " + std::to_string(currentLevel));
    if (!keepsRecords_) return;
    SaveStore& store = SaveStore::Instance();
    store.SetInt(CurrentScoreKey(currentLevel), currentScore);
    SaveHighScore(currentLevel, currentScore);
    ConvertLevelScoreToCoins();
    int reached = StoredLevelReached(store);
    // Only finishing the furthest open level unlocks another: with 7 reached, replaying level 3
    // leaves 7, while finishing level 7 makes it 8.
    if (reached == currentLevel) {
        store.SetInt("levelReached", SaturatingAdd(reached, 1));
        Log::Info("Yeni level açıldı: " + std::to_string(SaturatingAdd(currentLevel, 1)));
    }
    // The calls above have saved the score and coins, but levelReached was set after them and
    // needs this save.
    store.Save();

    std::string level = std::to_string(currentLevel);
    Log::Info("Level " + level +
              " Current Score: " + std::to_string(store.GetInt(CurrentScoreKey(currentLevel), 0)));
    Log::Info("Level " + level +
              " High Score: " + std::to_string(store.GetInt(HighScoreKey(currentLevel), 0)));
    Log::Info("Level Reached: " + std::to_string(StoredLevelReached(store)));
    Log::Info("Total Coins: " + std::to_string(StoredCoins(store)));
}

// Each earlier bonus of the scene raises the multiplier; the arithmetic is single precision on purpose, so
// 1.5 x 333 x 3 lands on 1498.5 and rounds to 1498.
void ScoreManager::CalculateBirdBonus(int remainingBirds) {
    if (remainingBirds < 1) return;
    // The first bonus has a count of 0 and so a multiplier of 1. With bonusMultiplier at 1.5, the
    // second gets 1.5 and the third 2.25.
    float multiplier = std::pow(bonusMultiplier, static_cast<float>(consecutiveBonusCount));
    float raw = multiplier * static_cast<float>(baseBonusPerBird);
    raw *= static_cast<float>(remainingBirds);
    int bonus = RoundHalfToEven(raw);
    Log::Info("Calculated Bonus: " + std::to_string(bonus) + " (Birds: " + std::to_string(remainingBirds) +
              ", Multiplier: " + FloatText(multiplier) + ")");
    AddScore(bonus);
    if (!keepsRecords_) {  // the score shows the bonus; no coins, and so no coin flight
        ++consecutiveBonusCount;
        return;
    }
    // A second bonus for 3 birds at 1000 each and a multiplier of 1.5 is 4500 points, hence 4
    // coins; a bonus below 1000 still gives 1.
    currentCoins = SaturatingAdd(currentCoins, std::max(1, bonus / 1000));
    // Not saved here: the bonus panel's coin flight (or the level-end save right after) makes it durable.
    SaveStore::Instance().SetInt("Coins", currentCoins);
    SetLabel(coinText, coinsLocalizedString, currentCoins);
    // The bird count doubles as the number of stars. Without a panel just the show is lost, since
    // score and coins are already counted.
    if (bonusEffect) {
        bonusEffect->ShowBonus(bonus, remainingBirds);
    } else {
        Log::Error("BonusEffect reference is missing in ScoreManager!");
    }
    ++consecutiveBonusCount;
}

// Display only: it animates the label and adds nothing to the score.
void ScoreManager::ShowBonusScore(int bonus) { StartRoutine(AnimateBonusScore(bonus)); }

Routine ScoreManager::AnimateBonusScore(int bonus) {
    if (!bonusText) co_return;
    Ref<Text> label = bonusText;
    label->text = "+0";
    label->gameObject()->SetActive(true);
    Transform* t = label->transform();
    // Set before the tween starts, so the label grows from nothing to 1.2.
    t->SetLocalScale({0.f, 0.f, 0.f});
    Tweens::Scale(t, 1.2f, 0.3f).SetEase(Ease::OutBack);

    // The int tween rounds halves to even, as the label must show.
    Tweens::To<int>(
        label.get(), [] { return 0; },
        [label](int value) {
            if (label) label->text = "+" + std::to_string(value);
        },
        bonus, bonusAnimationDuration)
        .SetEase(Ease::OutQuad);

    // Waits out the count-up plus half a second to read the result: a 2 second count-up starts
    // shrinking after 2.5. The label may be destroyed meanwhile, hence the check that follows.
    co_await WaitForSeconds(bonusAnimationDuration + 0.5f);
    if (!label) co_return;
    // The object is switched off once the shrink has ended; the next run activates it again.
    Tweens::Scale(label->transform(), 0.f, 0.3f).OnComplete([label] {
        if (label) label->gameObject()->SetActive(false);
    });
}

void ScoreManager::UpdateScoreUI() {
    SetLabel(scoreText, scoreLocalizedString, currentScore);
    SetLabel(scoreTextBonus, scoreLocalizedString, currentScore);
}

void ScoreManager::UpdateHighScoreUI() {
    SetLabel(highScoreText, highScoreLocalizedString, highScore);
    SetLabel(highScoreTextBonus, highScoreLocalizedString, highScore);
}

void ScoreManager::UpdateCoinsUI() {
    SetLabel(coinText, coinsLocalizedString, currentCoins);
    SetLabel(totalCoinText, totalCoinsLocalizedString, currentCoins);
}

void ScoreManager::UpdateTotalScoreUI() {
    // Runs every frame: a level has no total label, and the sum reads every level's key.
    if (totalScoreText) SetLabel(totalScoreText, totalScoreLocalizedString, CalculateTotalScore());
    // Picks up changes that touch currentCoins without refreshing this label, such as SpendCoins
    // or a paid coin flight, by the next frame.
    SetLabel(totalCoinText, totalCoinsLocalizedString, currentCoins);
}

void ScoreManager::UpdateScoreBar() {
    if (scoreBar) scoreBar->SetValue(static_cast<float>(currentScore));
}

int ScoreManager::CalculateTotalScore() {
    const SaveStore& store = SaveStore::Instance();
    int total = 0;
    // A level that was never finished has no key and adds 0.
    for (const std::string& key : TotalScoreKeys()) total = SaturatingAdd(total, store.GetInt(key, 0));
    return total;
}

}  // namespace vs
