/*
 * Shows a bonus panel with its texts, stars and sound, and starts the coin reward flight
 * alongside. Awake remembers the panel's scale and hides it; ShowBonus fills in the contents,
 * activates the panel and plays one sequence that grows, holds and shrinks it. FlightSettings
 * translates this behaviour's fields into what CoinRewardFlight needs.
 */
#include "game/progress/BonusEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vs {

namespace {

// Works on a copy, so the behaviour's own localized string keeps its arguments.
std::string Formatted(const LocalizedString& source, int argument) {
    LocalizedString s = source;
    s.arguments = {std::to_string(argument)};
    return s.GetLocalizedString();
}

}  // namespace

void BonusEffect::Awake() {
    if (!bonusPanel) return;
    Transform* panel = bonusPanel->transform();
    // Must be read before the scale is zeroed, since ShowBonus grows the panel back to this value.
    originalScale = panel->localScale();
    panel->SetLocalScale({0.f, 0.f, 0.f});
    bonusPanel->SetActive(false);
}

CoinRewardFlight::Settings BonusEffect::FlightSettings() const {
    CoinRewardFlight::Settings s;
    s.coinPrefab = coinPrefab;
    // The start and destination are set only when their objects exist; otherwise the settings keep
    // their defaults.
    if (bonusText) s.startPoint = bonusText->transform();
    if (coinDestination) s.coinDestination = coinDestination->transform();
    s.coinCount = coinRewardAmount;
    s.flightDuration = animationDuration;
    s.moveEase = Ease::OutBack;
    s.payAmount = 5;
    s.resumeGame = CoinRewardFlight::Resume::Never;
    s.labelCaption = coinsLocalizedString;
    return s;
}

Routine BonusEffect::RewardPlayerWithAnimation() { return CoinRewardFlight::Run(FlightSettings()); }

// The amount only fills the label; the flight takes its coin count and payment from
// FlightSettings. The stars value selects the description as well as the star images.
void BonusEffect::ShowBonus(int amount, int stars) {
    if (bonusText) bonusText->text = Formatted(bonusFormat, amount);
    if (descriptionText) {
        // Any count below 2, including 0, uses the singular text, which takes no number.
        descriptionText->text =
            stars < 2 ? singleFruitLeft.GetLocalizedString() : Formatted(multipleFruitsLeft, stars);
    }

    for (size_t i = 0; i < starImages.size(); ++i) {
        // With stars = 2 and three images, indexes 0 and 1 are shown and 2 is hidden. Hiding
        // matters because an earlier bonus may have left more stars on.
        bool shown = static_cast<int>(i) < stars;
        if (starImages[i]) starImages[i]->gameObject()->SetActive(shown);
        if (shown && i < starParticles.size() && starParticles[i]) starParticles[i]->Play();
    }

    if (!bonusSounds.empty()) {
        const AudioClip& clip =
            bonusSounds[static_cast<size_t>(Random::RangeI(0, static_cast<int>(bonusSounds.size())))];
        Camera* camera = Camera::main();
        // Without a main camera the sound plays at the world origin.
        Vector3 at = camera ? camera->transform()->position() : Vector3{};
        AudioSource::PlayClipAtPoint(clip, at, 0.7f);
    }

    // The reward does not depend on the panel: without one, the flight still starts and only the
    // panel animation is skipped.
    if (!bonusPanel) {
        StartRoutine(RewardPlayerWithAnimation());
        return;
    }
    bonusPanel->SetActive(true);
    // Started once the panel is shown, so it also runs when this behaviour sits on the panel itself; the
    // flight's first step waits a frame, so nothing of it shows earlier either way.
    StartRoutine(RewardPlayerWithAnimation());

    Transform* panel = bonusPanel->transform();
    Ref<GameObject> panelRef = bonusPanel;
    // The steps run one after another, so the panel stays active for showDuration + 0.3 +
    // displayTime + hideDuration and is deactivated only once it has shrunk to nothing.
    Tweens::Sequence()
        .Append(Tweens::Scale(panel, originalScale, showDuration).SetEase(Ease::OutBack))
        .Append(Tweens::PunchScale(panel, punchScale, 0.3f, 10, 0.5f))
        .AppendInterval(displayTime)
        .Append(Tweens::Scale(panel, 0.f, hideDuration).SetEase(Ease::InBack))
        .SetTarget(panel)
        .OnComplete([panelRef] {
            if (panelRef) panelRef->SetActive(false);
        });
}

}  // namespace vs
