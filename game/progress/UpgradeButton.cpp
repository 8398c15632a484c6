#include "game/progress/UpgradeButton.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/save/SaveStore.h"
#include "engine/tween/FadeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progress/ScoreManager.h"

namespace vs {

namespace {

std::string OneDecimal(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(value));
    return buf;
}

std::string ShopText(std::string_view entry, const std::string& argument) {
    return Localization::Instance().Get("Shop", entry, {argument});
}

// One step of critically damped smoothing toward `target` (the usual game-engine smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below away from zero when smoothTime is 0 or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    // From 0 toward 1 at rest, with smoothTime 0.3 and dt 0.1: omega is 6.67, exp about 0.513 and
    // change + temp about -1.667, so the step lands near 0.145.
    float output = target + (change + temp) * exp;
    // Never overshoot: a step that would pass the target lands on it.
    if ((target - current > 0.f) == (output > target)) {
        output = target;
        velocity = dt > 0.f ? (output - target) / dt : 0.f;
    }
    return output;
}

}  // namespace

float UpgradeButton::ValueAt(int level) const {
    // Level 1 is the base itself: with the defaults, level 3 gives 1 + 0.5 * 2 = 2.
    return baseValue + valueIncreasePerLevel * static_cast<float>(level - 1);
}

// In 64 bits and held to [0, int max]: no level a save can hold makes a price wrap or go below zero.
int UpgradeButton::CostAt(int level) const {
    const long long cost = static_cast<long long>(baseCost) +
                           static_cast<long long>(costIncreasePerLevel) * (static_cast<long long>(level) - 1);
    return static_cast<int>(std::clamp<long long>(cost, 0, std::numeric_limits<int>::max()));
}

// The result is also the entry name UpdateUI looks up in the "Shop" table, so a changed caption
// needs a matching entry there; an unlisted feature passes through unchanged.
std::string UpgradeButton::FeatureNameToDisplayName(const std::string& feature) {
    if (feature == "Tomato_Mass") return "Tomato Weight";
    if (feature == "Tomato_ExplosionForce") return "Explosion Force";
    if (feature == "Cucumber_JumpForce") return "Jump Force";
    if (feature == "Pepper_SpeedBoost") return "Speed Boost";
    return feature;
}

void UpgradeButton::Start() {
    InitializeReferences();
    InitializeDefaults();
    LoadData();
    SetupSlider();
    UpdateUI();
    if (notEnoughCoinsPanel) {
        notEnoughCoinsPanel->transform()->SetLocalScale({0.f, 0.f, 0.f});
        auto* group = notEnoughCoinsPanel->GetComponent<CanvasGroup>();
        if (!group) group = notEnoughCoinsPanel->AddComponent<CanvasGroup>();
        group->alpha = 0.f;
        // Put away, not only invisible: Back would otherwise find its close button to press.
        notEnoughCoinsPanel->SetActive(false);
    }
}

void UpgradeButton::InitializeReferences() {
    if (!currentValueText) {
        Transform* child = transform()->Find("ValueText");
        currentValueText = child ? child->gameObject()->GetComponent<Text>() : nullptr;
    }
    if (!upgradeButton) upgradeButton = GetComponent<Button>();
    if (!valueSlider) valueSlider = gameObject()->GetComponentInChildren<Slider>(true);
}

// A stored value is never reset: only a feature seen for the first time starts at its base value.
void UpgradeButton::InitializeDefaults() {
    SaveStore& store = SaveStore::Instance();
    if (store.HasKey(featureName + "_Level")) return;
    store.SetInt(featureName + "_Level", 1);
    store.SetFloat(featureName, baseValue);
    store.Save();
}

// The stored level and value are held to this card's range: an edited save must not make a purchase pay
// out coins, nor hand the vegetable a value no purchase could reach.
void UpgradeButton::LoadData() {
    SaveStore& store = SaveStore::Instance();
    const int top = maxLevel >= 1 ? maxLevel : std::numeric_limits<int>::max();
    currentLevel = store.GetIntIn(featureName + "_Level", 1, 1, top);
    currentCost = CostAt(currentLevel);

    constexpr float kAny = std::numeric_limits<float>::max();
    const float first = ValueAt(1);
    // Without a top level the range is open on the side the steps go.
    const float last = maxLevel >= 1               ? ValueAt(maxLevel)
                       : valueIncreasePerLevel > 0.f ? kAny
                       : valueIncreasePerLevel < 0.f ? -kAny
                                                     : first;
    const float low = std::min(first, last);
    const float high = std::max(first, last);
    const float stored = store.GetFloat(featureName, ValueAt(currentLevel));
    if (!(stored >= low && stored <= high)) {
        Log::Warning("UpgradeButton: stored " + featureName + " " + OneDecimal(stored) + " is outside " +
                     OneDecimal(low) + ".." + OneDecimal(high) + "; set to its level's value " +
                     OneDecimal(ValueAt(currentLevel)));
        store.SetFloat(featureName, ValueAt(currentLevel));
        store.Save();
    }
}

void UpgradeButton::SetupSlider() {
    if (!valueSlider) return;
    valueSlider->SetMinValue(baseValue);
    valueSlider->SetMaxValue(ValueAt(maxLevel));
    valueSlider->SetWholeNumbers(false);
    valueSlider->SetValue(ValueAt(currentLevel));
    // Added after the first SetValue, so setup does not pass through this listener; UpdateUI
    // writes the first label.
    valueSlider->onValueChanged.AddListener([this](float v) { OnSliderValueChanged(v); });
    valueSlider->interactable = false;
}

void UpgradeButton::UpdateUI() {
    if (currentValueText) currentValueText->text = ShopText("Value", OneDecimal(ValueAt(currentLevel)));
    if (levelText) levelText->text = ShopText("Level", std::to_string(currentLevel));
    if (costText) {
        costText->text = belowMax() ? ShopText("Cost", std::to_string(currentCost))
                                    : Localization::Instance().Get("Shop", "Max");
    }
    if (featureNameText) featureNameText->text = Localization::Instance().Get("Shop", FeatureNameToDisplayName(featureName));
    if (upgradeButton) upgradeButton->interactable = belowMax();
}

void UpgradeButton::Update() {
    if (!valueSlider) return;
    float target = ValueAt(currentLevel);
    float current = valueSlider->value();
    if (current == target) return;
    valueSlider->SetValue(SmoothDamp(current, target, sliderVelocity, sliderSmoothTime, Time::deltaTime()));
}

// Every change of the slider's value, the smoothing's included, shows in the value label.
void UpgradeButton::OnSliderValueChanged(float value) {
    if (currentValueText) currentValueText->text = ShopText("Value", OneDecimal(value));
}

void UpgradeButton::OnUpgradeClicked() {
    ScoreManager* scores = ScoreManager::instance.get();
    if (!scores) {
        Log::Error("ScoreManager instance not found!");
        return;
    }
    if (scores->currentCoins < currentCost) {
        Log::Info("Not enough coins!");
        ShowNotEnoughCoinsPanel();
        if (upgradeButton) {
            upgradeButton->interactable = false;
            Invoke("EnableButton", 1.f);
        }
        return;
    }
    // One save for the coins and what they bought: a crash between two saves once kept the coins spent and
    // the upgrade missing.
    SaveStore& store = SaveStore::Instance();
    SaveStore::Batch purchase(store);
    scores->SpendCoins(currentCost);
    ++currentLevel;
    float v = ValueAt(currentLevel);
    store.SetInt(featureName + "_Level", currentLevel);
    store.SetFloat(featureName, v);
    store.Save();
    currentCost = CostAt(currentLevel);
    UpdateUI();
    UpdateSlider();
    Log::Info(featureName + " upgraded! New level: " + std::to_string(currentLevel));
}

void UpgradeButton::UpdateSlider() {
    if (!valueSlider) return;
    float x = ValueAt(currentLevel);
    valueSlider->SetValue(x);
    if (!valuePopup || !popupText) return;
    valuePopup->SetActive(true);
    popupText->text = OneDecimal(x);
    if (valueSlider->handleRect) valuePopup->transform()->SetPosition(valueSlider->handleRect->transform()->position());
}

void UpgradeButton::ShowNotEnoughCoinsPanel() {
    if (!notEnoughCoinsPanel) return;
    notEnoughCoinsPanel->SetActive(true);
    Tweens::Scale(notEnoughCoinsPanel->transform(), 1.f, animationDuration).SetEase(Ease::OutBack);
    if (auto* group = notEnoughCoinsPanel->GetComponent<CanvasGroup>()) DOFade(group, 1.f, animationDuration);
}

void UpgradeButton::HideNotEnoughCoinsPanel() {
    if (!notEnoughCoinsPanel) return;
    Tweens::Kill(notEnoughCoinsPanel->transform());
    notEnoughCoinsPanel->transform()->SetLocalScale({0.f, 0.f, 0.f});
    if (auto* group = notEnoughCoinsPanel->GetComponent<CanvasGroup>()) {
        Tweens::Kill(group);
        group->alpha = 0.f;
    }
    notEnoughCoinsPanel->SetActive(false);
}

void UpgradeButton::EnableButton() {
    // The level is checked again when the delay ends, so a card at its last level stays disabled.
    if (upgradeButton && belowMax()) upgradeButton->interactable = true;
}

}  // namespace vs
