#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedString.h"
#include "game/progress/CoinRewardFlight.h"

namespace vs {

class Image;
class ParticleSystem;
class Text;

// The bird-bonus panel: pops in with the bonus amount, a line about the vegetables left, one star per
// unused vegetable, a random fanfare, and a coin reward flight that pays 5 coins. It changes no score.
// Put it on an object that stays active: the panel it shows is hidden between bonuses.
class BonusEffect final : public Behaviour {
  public:
    Ref<GameObject> bonusPanel;
    Ref<Text> bonusText;  // also where the coins take off
    Ref<Text> descriptionText;
    std::vector<Ref<Image>> starImages;
    std::vector<Ref<ParticleSystem>> starParticles;
    std::vector<AudioClip> bonusSounds;
    float showDuration = 0.5f;
    float hideDuration = 0.3f;
    float displayTime = 3.f;
    Vector3 punchScale{0.2f, 0.2f, 0.2f};
    LocalizedString bonusFormat;         // {0}: the amount
    LocalizedString singleFruitLeft;     // fewer than 2 left
    LocalizedString multipleFruitsLeft;  // {0}: how many are left

    // The coin reward flight.
    Template coinPrefab;
    Ref<GameObject> coinDestination;
    int coinRewardAmount = 30;
    float animationDuration = 2.5f;
    LocalizedString coinsLocalizedString;

    void Awake() override;

    void ShowBonus(int amount, int stars);

    // The flight's settings as this panel's fields give them.
    CoinRewardFlight::Settings FlightSettings() const;

  private:
    Routine RewardPlayerWithAnimation();

    Vector3 originalScale{1.f, 1.f, 1.f};
};

}  // namespace vs
