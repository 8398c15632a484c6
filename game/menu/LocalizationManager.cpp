/*
 * Binds each language button to its language and passes the choice to the localisation service by
 * name. Button clicks and numeric scene values both end in SetLanguage.
 */
#include "game/menu/LocalizationManager.h"

#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"

namespace vs {

void LocalizationManager::Awake() {
    // Must keep the order of kAllLanguages, because the index alone pairs button and language. The
    // loop runs to that array's size, so a language added there needs an entry here too.
    const Ref<Button>* buttons[] = {&_turkishButton, &_englishButton, &_chineseButton, &_spanishButton,
                                    &_frenchButton,  &_germanButton,  &_portugueseButton, &_russianButton};
    Ref<LocalizationManager> self = this;
    for (size_t i = 0; i < kAllLanguages.size(); ++i) {
        Button* button = buttons[i]->get();
        if (!button) continue;
        const LanguageType language = kAllLanguages[i];
        button->onClick.AddListener([self, language] {
            if (self) self->SetLanguage(language);
        });
    }
}

void LocalizationManager::SetLanguage(LanguageType language) {
    Localization::Instance().SelectLanguageByName(LanguageName(language));
}

void LocalizationManager::SetLanguageValue(int value) {
    if (value >= 0 && value < static_cast<int>(kAllLanguages.size())) {
        SetLanguage(kAllLanguages[static_cast<size_t>(value)]);
    }
}

std::string LocalizationManager::GetTranslation(const std::string& key) {
    return Localization::Instance().Get("MyStringTable", key);
}

}  // namespace vs
