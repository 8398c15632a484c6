/*
 * Makes the score, bonus, pop-up and shop behaviours known to the type registry by name. Each
 * block binds a type name, then its field names to member pointers and its op names to methods.
 * The strings are separate from the C++ names: renaming a member leaves the registered name as it
 * was, while changing a string changes the name that data must use.
 */
#include "game/progress/RegisterProgress.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/Template.h"
#include "engine/content/TypeRegistry.h"
#include "engine/localization/LocalizedStringCodec.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progress/BonusEffect.h"
#include "game/progress/BonusPreview.h"
#include "game/progress/PopScore.h"
#include "game/progress/ScoreManager.h"
#include "game/progress/ScorePopup.h"
#include "game/progress/ShopPages.h"
#include "game/progress/UpgradeButton.h"

namespace vs {

void RegisterProgressTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a call made while they run returns at once as well.
    done = true;
    auto& registry = TypeRegistry::Instance();

    // Start overwrites two of these fields: currentScore becomes 0 and currentCoins the saved
    // balance, so values given to them beforehand do not last. currentLevel does count, because it
    // picks the save keys and the high score to load. The high score itself and the count of
    // earlier bonuses are not registered; they are runtime state.
    registry.Register<ScoreManager>("ScoreManager")
        .Field("currentScore", &ScoreManager::currentScore)
        .Field("currentLevel", &ScoreManager::currentLevel)
        .Field("currentCoins", &ScoreManager::currentCoins)
        .Field("baseBonusPerBird", &ScoreManager::baseBonusPerBird)
        .Field("bonusMultiplier", &ScoreManager::bonusMultiplier)
        .Field("bonusAnimationDuration", &ScoreManager::bonusAnimationDuration)
        .Field("bonusEffect", &ScoreManager::bonusEffect)
        .Field("bonusText", &ScoreManager::bonusText)
        .Field("scoreText", &ScoreManager::scoreText)
        .Field("scoreTextBonus", &ScoreManager::scoreTextBonus)
        .Field("highScoreText", &ScoreManager::highScoreText)
        .Field("highScoreTextBonus", &ScoreManager::highScoreTextBonus)
        .Field("coinText", &ScoreManager::coinText)
        .Field("totalScoreText", &ScoreManager::totalScoreText)
        .Field("totalCoinText", &ScoreManager::totalCoinText)
        .Field("scoreBar", &ScoreManager::scoreBar)
        .Field("scoreLocalizedString", &ScoreManager::scoreLocalizedString)
        .Field("highScoreLocalizedString", &ScoreManager::highScoreLocalizedString)
        .Field("coinsLocalizedString", &ScoreManager::coinsLocalizedString)
        .Field("totalScoreLocalizedString", &ScoreManager::totalScoreLocalizedString)
        .Field("totalCoinsLocalizedString", &ScoreManager::totalCoinsLocalizedString)
        .Op("AddScore", &ScoreManager::AddScore)
        .Op("SpendCoins", &ScoreManager::SpendCoins)
        .Op("EndLevel", &ScoreManager::EndLevel)
        .Op("CalculateBirdBonus", &ScoreManager::CalculateBirdBonus)
        .Op("ConvertLevelScoreToCoins", &ScoreManager::ConvertLevelScoreToCoins)
        .Op("ResetConsecutiveBonus", &ScoreManager::ResetConsecutiveBonus)
        .Op("ShowBonusScore", &ScoreManager::ShowBonusScore);

    // There is no op for ShowBonus: the score keeper calls it directly through its own bonusEffect
    // field, which has to point at this behaviour. originalScale is private working state and
    // stays out of the list.
    registry.Register<BonusEffect>("BonusEffect")
        .Field("bonusPanel", &BonusEffect::bonusPanel)
        .Field("bonusText", &BonusEffect::bonusText)
        .Field("descriptionText", &BonusEffect::descriptionText)
        .Field("starImages", &BonusEffect::starImages)
        .Field("starParticles", &BonusEffect::starParticles)
        .Field("bonusSounds", &BonusEffect::bonusSounds)
        .Field("showDuration", &BonusEffect::showDuration)
        .Field("hideDuration", &BonusEffect::hideDuration)
        .Field("displayTime", &BonusEffect::displayTime)
        .Field("punchScale", &BonusEffect::punchScale)
        .Field("bonusFormat", &BonusEffect::bonusFormat)
        .Field("singleFruitLeft", &BonusEffect::singleFruitLeft)
        .Field("multipleFruitsLeft", &BonusEffect::multipleFruitsLeft)
        .Field("coinPrefab", &BonusEffect::coinPrefab)
        .Field("coinDestination", &BonusEffect::coinDestination)
        .Field("coinRewardAmount", &BonusEffect::coinRewardAmount)
        .Field("animationDuration", &BonusEffect::animationDuration)
        .Field("coinsLocalizedString", &BonusEffect::coinsLocalizedString);

    // PlayBonus is registered as an op, so the bonus can be asked for by name, apart from the
    // delayed play at scene start.
    registry.Register<BonusPreview>("BonusPreview")
        .Field("remainingBirds", &BonusPreview::remainingBirds)
        .Field("bonusPerBird", &BonusPreview::bonusPerBird)
        .Field("delay", &BonusPreview::delay)
        .Op("PlayBonus", &BonusPreview::PlayBonus);

    // RandomizeInstensity is spelled the same in the string and the member; the string is the name
    // data refers to, so it cannot be respelled here alone. kTarget is a compile-time constant and
    // has no field. A moveSpeed of 5 gives a flight of 1 / 5 = 0.2 seconds.
    registry.Register<PopScore>("PopScore")
        .Field("moveSpeed", &PopScore::moveSpeed)
        .Field("fadeDuration", &PopScore::fadeDuration)
        .Field("Offset", &PopScore::Offset)
        .Field("RandomizeInstensity", &PopScore::RandomizeInstensity);

    // The same four names as PopScore, bound to another class. The lists are independent, so a
    // field added to one does not appear in the other.
    registry.Register<ScorePopup>("ScorePopup")
        .Field("moveSpeed", &ScorePopup::moveSpeed)
        .Field("fadeDuration", &ScorePopup::fadeDuration)
        .Field("Offset", &ScorePopup::Offset)
        .Field("RandomizeInstensity", &ScorePopup::RandomizeInstensity);

    // "UpgradeButton" is the type and "upgradeButton" one of its fields; they differ just in the
    // case of the first letter. maxLevel is registered, but no field here carries the level
    // already reached.
    registry.Register<UpgradeButton>("UpgradeButton")
        .Field("featureName", &UpgradeButton::featureName)
        .Field("baseValue", &UpgradeButton::baseValue)
        .Field("valueIncreasePerLevel", &UpgradeButton::valueIncreasePerLevel)
        .Field("baseCost", &UpgradeButton::baseCost)
        .Field("costIncreasePerLevel", &UpgradeButton::costIncreasePerLevel)
        .Field("maxLevel", &UpgradeButton::maxLevel)
        .Field("currentValueText", &UpgradeButton::currentValueText)
        .Field("levelText", &UpgradeButton::levelText)
        .Field("costText", &UpgradeButton::costText)
        .Field("upgradeButton", &UpgradeButton::upgradeButton)
        .Field("featureNameText", &UpgradeButton::featureNameText)
        .Field("valueSlider", &UpgradeButton::valueSlider)
        .Field("valuePopup", &UpgradeButton::valuePopup)
        .Field("popupText", &UpgradeButton::popupText)
        .Field("notEnoughCoinsPanel", &UpgradeButton::notEnoughCoinsPanel)
        .Field("animationDuration", &UpgradeButton::animationDuration)
        .Op("OnUpgradeClicked", &UpgradeButton::OnUpgradeClicked)
        .Op("HideNotEnoughCoinsPanel", &UpgradeButton::HideNotEnoughCoinsPanel)
        .Op("EnableButton", &UpgradeButton::EnableButton);

    // A further behaviour of this group needs a block like this one and its header included above,
    // or this function leaves its name unregistered.
    registry.Register<ShopPages>("ShopPages")
        .Field("pages", &ShopPages::pages)
        .Field("tabs", &ShopPages::tabs)
        .Field("selectedTabScale", &ShopPages::selectedTabScale)
        .Op("ShowPage", &ShopPages::ShowPage)
        .Op("Leave", &ShopPages::Leave);
}

}  // namespace vs
