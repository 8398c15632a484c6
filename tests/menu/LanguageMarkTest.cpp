/*
 * Loads the shipped main menu with Spanish already chosen and checks which language button carries
 * the marked sprite, then presses the Russian button and checks again. The choice lives in the
 * Localization singleton, so it has to be set before the scene loads for the first mark to follow
 * it.
 */
#include <gtest/gtest.h>

#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menu/LocalizationManager.h"
#include "tests/support/TestWorld.h"

namespace vs::test {
namespace {

// The settings show which language is chosen: its button alone wears the marked sprite, from the start and
// after every change.
TEST(LanguageMarkTest, OnlyTheChosenLanguagesButtonIsMarked) {
    TestWorld tw(VS_SOURCE_ASSETS);
    Localization::Instance().SetSelectedLanguage(LanguageType::Spanish);
    ASSERT_TRUE(tw.Load("MainMenu"));
    tw.Step();
    auto* manager = tw->FindObjectOfType<LocalizationManager>();
    ASSERT_NE(manager, nullptr);
    // Collects the names of all marked buttons, so comparing with a one-name list proves both that
    // the chosen button is marked and that the other seven aren't.
    auto marked = [&] {
        std::vector<std::string> names;
        for (const Ref<Button>* b : {&manager->_turkishButton, &manager->_englishButton, &manager->_chineseButton,
                                     &manager->_spanishButton, &manager->_frenchButton, &manager->_germanButton,
                                     &manager->_portugueseButton, &manager->_russianButton}) {
            auto* image = (*b)->GetComponent<Image>();
            if (image && image->sprite == manager->selectedSprite) names.push_back((*b)->gameObject()->name);
        }
        return names;
    };
    ASSERT_TRUE(manager->selectedSprite);
    EXPECT_EQ(marked(), std::vector<std::string>{"SpanishButton"});
    manager->_russianButton->onClick.Invoke();
    EXPECT_EQ(Localization::Instance().SelectedLanguage(), LanguageType::Russian);
    EXPECT_EQ(marked(), std::vector<std::string>{"RussianButton"});
}

}  // namespace
}  // namespace vs::test
