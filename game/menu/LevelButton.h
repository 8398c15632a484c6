#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedString.h"

namespace vs {

class Button;
class Image;
class Text;

// One level of the selection screen: its last score and high score, and a medal image by the high score.
// LevelSelectionManager initialises it; it does not initialise itself. Main thread only.
class LevelButton final : public Behaviour {
  public:
    int levelNumber = 1;
    Ref<Text> scoreText;
    // The two score lines in the player's language, with {0} the last score and {1} the high score; left
    // unset, they read "Current: {0}\nHigh: {1}".
    LocalizedString scoreLocalizedString;
    // Optional: shown while the level is beyond "levelReached".
    Ref<GameObject> lockIcon;
    // Optional: the entry fee in coins, on a badge that is hidden while the entry is free.
    Ref<Text> feeText;
    Ref<GameObject> feeBadge;

    void Start() override;

    // Loads and shows the level's scores and medal.
    void Initialize();
    // Writes the score lines again (after a language change).
    void RefreshScoreText();

    // "PlatinButton" from 15000, "GoldButton" from 10000, "SilverButton" from 5000, else "NormalButton".
    static const char* MedalImageName(int highScore);
    // The built-in image of a medal name ("sprites/<name>.svg").
    static std::string MedalSpritePath(const char* imageName);

    int highScoreValue() const { return highScore; }
    int currentScoreValue() const { return currentScore; }

  private:
    void UpdateButtonImage();

    int highScore = 0;
    int currentScore = 0;
    Ref<Button> button;
    Ref<Image> buttonImage;
};

}  // namespace vs
