#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/content/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/LevelButton.h"
#include "game/menu/MainMenu.h"
#include "tests/support/TestWorld.h"

namespace vs::test {
namespace {

// The shipped menu scenes, as the player meets them.

// Labels that code writes (numbers and captions with numbers) rather than a LocalizedText.
const std::set<std::string> kComputedLabels = {"CoinText",  "TotalScoreText", "Caption",     "Number",
                                               "Scores",    "PageText",       "ScoreText",   "HighScoreText",
                                               "BonusCount", "CountdownText", "Amount"};

std::string Expected(const LocalizedText& localized) { return localized.localizedString.GetLocalizedString(); }

TEST(MenuScenes, SwitchingLanguageRelabelsEveryVisibleTextInTheSameFrame) {
    // A level too: its pause menu has the same settings.
    for (const char* scene : {"MainMenu", "GameScene", "Level 1"}) {
        SCOPED_TRACE(scene);
        TestWorld w(VS_SOURCE_ASSETS);
        ASSERT_TRUE(w.Load(scene));
        w.Step(2);
        const std::string englishPlay = Localization::Instance().Get("UI", "Play");
        for (LanguageType language : kAllLanguages) {
            SCOPED_TRACE(std::string(LanguageName(language)));
            // The settings' language buttons; the level selection has none, so the service is asked directly.
            GameObject* languageButton = w->Find(std::string(LanguageName(language)) + "Button");
            if (languageButton) {
                languageButton->GetComponent<Button>()->onClick.Invoke();
            } else {
                Localization::Instance().SelectLanguageByName(LanguageName(language));
            }
            ASSERT_EQ(Localization::Instance().SelectedLanguage(), language);
            // No frame has passed: every label already reads the new language.
            for (Text* label : w->FindObjectsOfType<Text>()) {
                const std::string& name = label->gameObject()->name;
                if (auto* localized = label->gameObject()->GetComponent<LocalizedText>()) {
                    EXPECT_EQ(label->text, Expected(*localized)) << name;
                } else {
                    EXPECT_TRUE(kComputedLabels.count(name)) << name << " is not localised: " << label->text;
                }
            }
            if (GameObject* coins = w->Find("CoinText")) {
                const std::string caption = Localization::Instance().Get("MyStringTable", "Coins");
                EXPECT_EQ(coins->GetComponent<Text>()->text, caption + ": 0");
            }
            if (GameObject* score = w->Find("ScoreText")) {
                const std::string caption = Localization::Instance().Get("MyStringTable", "Score");
                EXPECT_EQ(score->GetComponent<Text>()->text, caption + ": 0");
            }
            if (language != LanguageType::English) {
                EXPECT_NE(Localization::Instance().Get("UI", "Play"), englishPlay);
            }
        }
    }
}

// The selection is generated from the build list: a level added without regenerating the menus would have
// no button.
TEST(MenuScenes, TheLevelSelectionHasAButtonForEveryShippedLevelInOrder) {
    TestWorld w(VS_SOURCE_ASSETS);
    ASSERT_TRUE(w.Load("GameScene"));
    w.Step();
    std::vector<int> numbers;
    for (LevelButton* button : w->FindObjectsOfType<LevelButton>(true)) numbers.push_back(button->levelNumber);
    std::vector<int> expected;
    SceneManager& scenes = w->scenes();
    for (int index = 0; index < scenes.sceneCountInBuildSettings(); ++index) {
        if (scenes.NameOf(index).rfind("Level ", 0) == 0) expected.push_back(index - 2);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(numbers, expected);
    const std::vector<Ref<Button>>& menuButtons = w->FindObjectOfType<MainMenu>()->levelButtons;
    EXPECT_EQ(menuButtons.size(), expected.size());
}

}  // namespace
}  // namespace vs::test
