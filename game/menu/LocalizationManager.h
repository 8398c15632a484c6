#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/localization/LanguageType.h"
#include "engine/render/Sprite.h"

namespace vs {

class Button;

// The eight language buttons of the settings, and the lookup of texts in "MyStringTable". The choice is
// remembered by the localisation service. Main thread only.
class LocalizationManager final : public Behaviour {
  public:
    Ref<Button> _turkishButton;
    Ref<Button> _englishButton;
    Ref<Button> _chineseButton;
    Ref<Button> _spanishButton;
    Ref<Button> _frenchButton;
    Ref<Button> _germanButton;
    Ref<Button> _portugueseButton;
    Ref<Button> _russianButton;
    // The chosen language's button shows this sprite (the others keep their own), so the choice can be seen.
    Sprite selectedSprite;

    void Awake() override;

    // Selects the available language of that name; one that is not available changes nothing.
    void SetLanguage(LanguageType language);
    // For scene buttons: the LanguageType value (0 Turkish ... 7 Russian); others change nothing.
    void SetLanguageValue(int value);

    static std::string GetTranslation(const std::string& key);

  private:
    void MarkSelected();
    Ref<Button>* Buttons(size_t i);

    std::vector<Sprite> ownSprites_;
};

}  // namespace vs
