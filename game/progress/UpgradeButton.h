#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vs {

class Button;
class Slider;
class Text;

// One card of the upgrade shop: feature f's purchased level (int key f + "_Level") and value (float key f),
// the price of the next level, and a purchase through the score keeper. Main thread only.
class UpgradeButton final : public Behaviour {
public:
    std::string featureName;
    float baseValue = 1.f;
    float valueIncreasePerLevel = 0.5f;
    int baseCost = 100;
    int costIncreasePerLevel = 50;
    // 0 or less: no limit.
    int maxLevel = 10;

    Ref<Text> currentValueText;
    Ref<Text> levelText;
    Ref<Text> costText;
    Ref<Button> upgradeButton;
    Ref<Text> featureNameText;
    Ref<Slider> valueSlider;
    Ref<GameObject> valuePopup;
    Ref<Text> popupText;
    Ref<GameObject> notEnoughCoinsPanel;
    float animationDuration = 0.5f;

    void Start() override;
    void Update() override;

    void OnUpgradeClicked();
    // Puts the not-enough-coins panel away again (its close button).
    void HideNotEnoughCoinsPanel();
    void EnableButton();

    // value(L) and cost(L) of the shop's formulas, for a level L >= 1.
    float ValueAt(int level) const;
    int CostAt(int level) const;
    int level() const { return currentLevel; }
    int cost() const { return currentCost; }
    // The caption of a feature in English; the label shows it through the string table "Shop".
    static std::string FeatureNameToDisplayName(const std::string& feature);

private:
    void InitializeReferences();
    void InitializeDefaults();
    void LoadData();
    void SetupSlider();
    void UpdateUI();
    void UpdateSlider();
    void ShowNotEnoughCoinsPanel();
    void OnSliderValueChanged(float value);
    bool belowMax() const { return maxLevel < 1 || currentLevel < maxLevel; }

    int currentLevel = 1;
    int currentCost = 0;
    float sliderSmoothTime = 0.3f;
    float sliderVelocity = 0.f;
};

}  // namespace vs
