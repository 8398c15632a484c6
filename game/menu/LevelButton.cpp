/*
 * Fills one level's button from the save store: scores, medal image, lock icon and entry fee.
 * Initialize does the whole job in one pass and needs levelNumber set beforehand, because the save
 * keys, the lock and the fee all derive from it. RefreshScoreText can then be repeated on its own,
 * since it uses the scores already loaded.
 */
#include "game/menu/LevelButton.h"

#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuText.h"
#include "game/progress/SavedProgress.h"
#include "game/progress/ScoreManager.h"

namespace vs {

void LevelButton::Start() {
    if (ScoreManager* keeper = ScoreManager::instance.get()) {
        keeper->currentLevel = world().scenes().activeBuildIndex();
    }
}

void LevelButton::Initialize() {
    button = gameObject()->GetComponent<Button>();
    Graphic* target = button ? button->targetGraphic.get() : nullptr;
    // The cast yields null when there is no target or it is not an Image; the object's own Image
    // is then used.
    buttonImage = dynamic_cast<Image*>(target);
    if (!buttonImage) buttonImage = gameObject()->GetComponent<Image>();
    const SaveStore& store = SaveStore::Instance();
    // Level 3 reads "Level3_HighScore" and "Level3_CurrentScore"; a missing key counts as 0.
    const std::string prefix = "Level" + std::to_string(levelNumber);
    highScore = store.GetInt(prefix + "_HighScore", 0);
    currentScore = store.GetInt(prefix + "_CurrentScore", 0);
    RefreshScoreText();
    UpdateButtonImage();
    // The reached level itself is open: with 5 reached, level 5 shows no lock and level 6 does.
    if (lockIcon) lockIcon->SetActive(levelNumber > StoredLevelReached(store));
    const int fee = MainMenu::EntryFee(levelNumber + 2);  // level n is build index n + 2
    if (feeText) feeText->text = std::to_string(fee);
    if (feeBadge) feeBadge->SetActive(fee > 0);
}

void LevelButton::RefreshScoreText() {
    if (!scoreText) return;
    scoreText->text = LocalizedOr(scoreLocalizedString, "Current: {0}\nHigh: {1}",
                                  {std::to_string(currentScore), std::to_string(highScore)});
}

// The checks must run from the highest threshold down: 12000 fails the first and stops at
// "GoldButton".
const char* LevelButton::MedalImageName(int h) {
    if (h >= 15000) return "PlatinButton";
    if (h >= 10000) return "GoldButton";
    if (h >= 5000) return "SilverButton";
    return "NormalButton";
}

std::string LevelButton::MedalSpritePath(const char* imageName) {
    return std::string("sprites/") + imageName + ".svg";
}

void LevelButton::UpdateButtonImage() {
    if (buttonImage) buttonImage->sprite = Sprite::Load(MedalSpritePath(MedalImageName(highScore)));
}

}  // namespace vs
