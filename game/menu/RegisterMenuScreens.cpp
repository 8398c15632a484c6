/*
 * Describes the menu screens' behaviours to the TypeRegistry in one pass, so that scene files can
 * create them, fill their fields and call their methods by name. Each block registers a type, then
 * its Fields (data members set from the scene) and its Ops (methods a scene button can call). The
 * strings are the contract with the scene files: a C++ member can be renamed freely as long as its
 * string stays, while a changed string no longer matches scenes that use the old one.
 */
#include "game/menu/RegisterMenuScreens.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"
#include "engine/localization/LocalizedStringCodec.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/menu/AudioManager.h"
#include "game/menu/ButtonManager.h"
#include "game/menu/ButtonSoundManager.h"
#include "game/menu/ClearPlayerPrefs.h"
#include "game/menu/LevelButton.h"
#include "game/menu/LevelPages.h"
#include "game/menu/LevelSelectionManager.h"
#include "game/menu/LocalizationManager.h"
#include "game/menu/MainMenu.h"
#include "game/menu/OpenURL.h"
#include "game/menu/PanelManager.h"
#include "game/menu/TitleAnimation.h"
#include "game/menu/TutorialController.h"
#include "game/menu/VibrationSettings.h"
#include "game/menu/VolumeSettings.h"
#include "engine/ui/Slider.h"

namespace vs {

// The flag is set before the first registration, and later calls return at once, so several
// callers may ask for these types without registering them twice.
void RegisterMenuScreenTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& registry = TypeRegistry::Instance();

    // LoadLevel takes its build index from the scene, so a button for level 1 passes 3 and one for
    // level 2 passes 4. The static helpers EntryFee and TotalCurrentScore are left to C++ callers.
    // The Op "QuitGame" here is a method of MainMenu and is separate from the behaviour type
    // registered under the same name with the back navigation.
    registry.Register<MainMenu>("MainMenu")
        .Field("levelButtons", &MainMenu::levelButtons)
        .Field("coinText", &MainMenu::coinText)
        .Field("totalScoreText", &MainMenu::totalScoreText)
        .Field("notEnoughCoinsPanel", &MainMenu::notEnoughCoinsPanel)
        .Field("quitButton", &MainMenu::quitButton)
        .Field("coinLocalizedString", &MainMenu::coinLocalizedString)
        .Field("totalScoreLocalizedString", &MainMenu::totalScoreLocalizedString)
        .Op("PlayGame", &MainMenu::PlayGame)
        .Op("LoadLevel", &MainMenu::LoadLevel)
        .Op("CloseNotEnoughCoinsPanel", &MainMenu::CloseNotEnoughCoinsPanel)
        .Op("ContinueGame", &MainMenu::ContinueGame)
        .Op("QuitGame", &MainMenu::QuitGame)
        .Op("OpenEditor", &MainMenu::OpenEditor);

    // Initialize is an Op, yet LevelSelectionManager::Start also calls it on each button in its
    // list, so a button listed there needs no scene call of its own.
    registry.Register<LevelButton>("LevelButton")
        .Field("levelNumber", &LevelButton::levelNumber)
        .Field("scoreText", &LevelButton::scoreText)
        .Field("scoreLocalizedString", &LevelButton::scoreLocalizedString)
        .Field("lockIcon", &LevelButton::lockIcon)
        .Field("feeText", &LevelButton::feeText)
        .Field("feeBadge", &LevelButton::feeBadge)
        .Op("Initialize", &LevelButton::Initialize);

    // No Op is needed: the screen fills itself in Start and then follows its two subscriptions.
    // The subscription ids are private state and stay out of the scene.
    registry.Register<LevelSelectionManager>("LevelSelectionManager")
        .Field("levelButtons", &LevelSelectionManager::levelButtons)
        .Field("totalScoreText", &LevelSelectionManager::totalScoreText)
        .Field("totalCoinText", &LevelSelectionManager::totalCoinText)
        .Field("totalScoreLocalizedString", &LevelSelectionManager::totalScoreLocalizedString)
        .Field("totalCoinsLocalizedString", &LevelSelectionManager::totalCoinsLocalizedString);

    // ShowPage is offered beside the two stepping Ops, so a scene can address a page directly as
    // well as move to a neighbour.
    registry.Register<LevelPages>("LevelPages")
        .Field("pages", &LevelPages::pages)
        .Field("levelsPerPage", &LevelPages::levelsPerPage)
        .Field("previousButton", &LevelPages::previousButton)
        .Field("nextButton", &LevelPages::nextButton)
        .Field("pageText", &LevelPages::pageText)
        .Field("pageLocalizedString", &LevelPages::pageLocalizedString)
        .Op("NextPage", &LevelPages::NextPage)
        .Op("PreviousPage", &LevelPages::PreviousPage)
        .Op("ShowPage", &LevelPages::ShowPage);

    // Lock icons exist for buttons 3 to 5 only; buttons 1 and 2 have no such field.
    registry.Register<ButtonManager>("ButtonManager")
        .Field("button1", &ButtonManager::button1)
        .Field("button2", &ButtonManager::button2)
        .Field("button3", &ButtonManager::button3)
        .Field("button4", &ButtonManager::button4)
        .Field("button5", &ButtonManager::button5)
        .Field("lockIcon3", &ButtonManager::lockIcon3)
        .Field("lockIcon4", &ButtonManager::lockIcon4)
        .Field("lockIcon5", &ButtonManager::lockIcon5)
        .Field("unlockSound", &ButtonManager::unlockSound)
        .Field("unlockAnimDuration", &ButtonManager::unlockAnimDuration)
        .Op("UpdateButtonStates", &ButtonManager::UpdateButtonStates);

    // The index passed to OpenPanel and ClosePanel is a position in "panels", so reordering that
    // list in a scene means changing the buttons that call them. "unscaledTime" has to be true for
    // panels used during a pause; with game time stopped, the opening scale would not complete and
    // the panel would never take touches.
    registry.Register<PanelManager>("PanelManager")
        .Field("panels", &PanelManager::panels)
        .Field("buttonsUnderPanel", &PanelManager::buttonsUnderPanel)
        .Field("audioSource", &PanelManager::audioSource)
        .Field("buttonClickSound", &PanelManager::buttonClickSound)
        .Field("fadeDuration", &PanelManager::fadeDuration)
        .Field("scaleDuration", &PanelManager::scaleDuration)
        .Field("fadeEase", &PanelManager::fadeEase)
        .Field("scaleEase", &PanelManager::scaleEase)
        .Field("unscaledTime", &PanelManager::unscaledTime)
        .Op("OpenPanel", &PanelManager::OpenPanel)
        .Op("ClosePanel", &PanelManager::ClosePanel);

    // Only timing, ease and the two positions are set from a scene. The RectTransform and
    // CanvasGroup are private members that the behaviour handles itself, and there is no Op
    // because Start is its only public method.
    registry.Register<TitleAnimation>("TitleAnimation")
        .Field("fadeDuration", &TitleAnimation::fadeDuration)
        .Field("moveDuration", &TitleAnimation::moveDuration)
        .Field("delayBeforeStart", &TitleAnimation::delayBeforeStart)
        .Field("moveEase", &TitleAnimation::moveEase)
        .Field("startPosition", &TitleAnimation::startPosition)
        .Field("endPosition", &TitleAnimation::endPosition);

    // "clipCaption" and "clipCaptions" are two different fields whose names differ by one letter;
    // swapping them binds the wrong member.
    registry.Register<TutorialController>("TutorialController")
        .Field("tutorialPanel", &TutorialController::tutorialPanel)
        .Field("animator", &TutorialController::animator)
        .Field("closeButton", &TutorialController::closeButton)
        .Field("openButton", &TutorialController::openButton)
        .Field("firstTutorialDuration", &TutorialController::firstTutorialDuration)
        .Field("secondTutorialDuration", &TutorialController::secondTutorialDuration)
        .Field("openDelay", &TutorialController::openDelay)
        .Field("clipCaption", &TutorialController::clipCaption)
        .Field("clipCaptions", &TutorialController::clipCaptions)
        .Op("OpenTutorial", &TutorialController::OpenTutorial)
        .Op("CloseTutorial", &TutorialController::CloseTutorial);

    // The on and off sprites are separate fields from "musicIcon", and ToggleMusic is the one
    // action a scene can call.
    registry.Register<AudioManager>("AudioManager")
        .Field("backgroundMusic", &AudioManager::backgroundMusic)
        .Field("musicToggleButton", &AudioManager::musicToggleButton)
        .Field("musicIcon", &AudioManager::musicIcon)
        .Field("musicOnSprite", &AudioManager::musicOnSprite)
        .Field("musicOffSprite", &AudioManager::musicOffSprite)
        .Field("pulseIntensity", &AudioManager::pulseIntensity)
        .Field("pulseDuration", &AudioManager::pulseDuration)
        .Op("ToggleMusic", &AudioManager::ToggleMusic);

    // Both sliders are plain references, with no Op for a scene to call.
    registry.Register<VolumeSettings>("VolumeSettings")
        .Field("musicSlider", &VolumeSettings::musicSlider)
        .Field("effectsSlider", &VolumeSettings::effectsSlider);

    registry.Register<ButtonSoundManager>("ButtonSoundManager")
        .Field("buttonClickSound", &ButtonSoundManager::buttonClickSound)
        .Op("PlayButtonClickSound", &ButtonSoundManager::PlayButtonClickSound);

    // The handler is registered as an Op, so a scene can name it as the target of a toggle's
    // change.
    registry.Register<VibrationSettings>("VibrationSettings")
        .Field("vibrationToggle", &VibrationSettings::vibrationToggle)
        .Op("OnVibrationToggleChanged", &VibrationSettings::OnVibrationToggleChanged);

    registry.Register<ClearPlayerPrefs>("ClearPlayerPrefs").Field("clearButton", &ClearPlayerPrefs::clearButton);

    // Only the address is exposed. Open is not an Op, so a scene cannot call it by name.
    registry.Register<OpenURL>("OpenURL").Field("url", &OpenURL::url);

    // The Op named "SetLanguage" is bound to SetLanguageValue, not to the method called
    // SetLanguage: a scene passes a plain number, which is range-checked before it becomes a
    // language. A value of 3 selects Spanish, while 8 or -1 changes nothing. The leading
    // underscores are part of the field names.
    registry.Register<LocalizationManager>("LocalizationManager")
        .Field("_turkishButton", &LocalizationManager::_turkishButton)
        .Field("_englishButton", &LocalizationManager::_englishButton)
        .Field("_chineseButton", &LocalizationManager::_chineseButton)
        .Field("_spanishButton", &LocalizationManager::_spanishButton)
        .Field("_frenchButton", &LocalizationManager::_frenchButton)
        .Field("_germanButton", &LocalizationManager::_germanButton)
        .Field("_portugueseButton", &LocalizationManager::_portugueseButton)
        .Field("_russianButton", &LocalizationManager::_russianButton)
        .Field("selectedSprite", &LocalizationManager::selectedSprite)
        .Op("SetLanguage", &LocalizationManager::SetLanguageValue);
}

}  // namespace vs
