/*
 * Connects the language buttons to the localisation service and marks the chosen one. A click and
 * a scene call both end in SetLanguage, which tells the service and then redraws the marks from
 * what the service reports.
 */
#include "game/menu/LocalizationManager.h"

#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace vs {

// The array must list the buttons in the order of kAllLanguages, since one index serves both:
// index 3 is Spanish.
Ref<Button>* LocalizationManager::Buttons(size_t i) {
    Ref<Button>* buttons[] = {&_turkishButton, &_englishButton, &_chineseButton, &_spanishButton,
                              &_frenchButton,  &_germanButton,  &_portugueseButton, &_russianButton};
    return i < kAllLanguages.size() ? buttons[i] : nullptr;
}

void LocalizationManager::Awake() {
    Ref<LocalizationManager> self = this;
    // The own sprites are saved before MarkSelected first replaces one; later they are what an
    // unselected button gets back.
    ownSprites_.assign(kAllLanguages.size(), Sprite{});
    for (size_t i = 0; i < kAllLanguages.size(); ++i) {
        Button* button = Buttons(i)->get();
        if (!button) continue;
        if (auto* image = button->GetComponent<Image>()) ownSprites_[i] = image->sprite;
        const LanguageType language = kAllLanguages[i];
        button->onClick.AddListener([self, language] {
            if (self) self->SetLanguage(language);
        });
    }
    MarkSelected();
}

void LocalizationManager::SetLanguage(LanguageType language) {
    Localization::Instance().SelectLanguageByName(LanguageName(language));
    // The mark follows the service's answer, not the argument, so a language that was not
    // available leaves it where it was.
    MarkSelected();
}

void LocalizationManager::MarkSelected() {
    if (!selectedSprite) return;
    const LanguageType chosen = Localization::Instance().SelectedLanguage();
    // Before Awake ownSprites_ is empty and the loop does nothing.
    for (size_t i = 0; i < kAllLanguages.size() && i < ownSprites_.size(); ++i) {
        Button* button = Buttons(i)->get();
        auto* image = button ? button->GetComponent<Image>() : nullptr;
        if (image) image->sprite = kAllLanguages[i] == chosen ? selectedSprite : ownSprites_[i];
    }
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
