#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace vs::test {
namespace {

// The shipped menu scenes, as the player meets them.

// Labels that code writes (numbers and captions with numbers) rather than a LocalizedText.
const std::set<std::string> kComputedLabels = {"CoinText", "TotalScoreText", "Caption", "Number", "Scores",
                                               "PageText"};

std::string Expected(const LocalizedText& localized) { return localized.localizedString.GetLocalizedString(); }

TEST(MenuScenes, SwitchingLanguageRelabelsEveryVisibleTextInTheSameFrame) {
    for (const char* scene : {"MainMenu", "GameScene"}) {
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
            if (language != LanguageType::English) {
                EXPECT_NE(Localization::Instance().Get("UI", "Play"), englishPlay);
            }
        }
    }
}

}  // namespace
}  // namespace vs::test
