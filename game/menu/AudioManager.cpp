/*
 * Switches the music from a button and keeps the mute flag, the icon and its pulse in step with
 * isMusicOn. pulseSequence holds the one endless pulse, which is killed before a new one starts.
 */
#include "game/menu/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace vs {

void AudioManager::Start() {
    // The listener checks this Ref, so a click after the component is gone does nothing.
    Ref<AudioManager> self = this;
    if (musicToggleButton) musicToggleButton->onClick.AddListener([self] {
        if (self) self->ToggleMusic();
    });
    UpdateIcon();
    if (isMusicOn) StartPulse();
}

// The pulse loops forever, so it has to be ended here.
void AudioManager::OnDestroy() { pulseSequence.Kill(); }

void AudioManager::UpdateIcon() {
    if (musicIcon) musicIcon->sprite = isMusicOn ? musicOnSprite : musicOffSprite;
}

void AudioManager::StartPulse() {
    pulseSequence.Kill();
    if (!musicIcon) return;
    Transform* icon = musicIcon->transform();
    pulseSequence = Tweens::Sequence();
    // Half of pulseDuration stretches the icon, the other half returns it to 1; -1 repeats without
    // end.
    pulseSequence.Append(Tweens::ScaleY(icon, pulseIntensity, pulseDuration * 0.5f).SetEase(Ease::OutQuad))
        .Append(Tweens::ScaleY(icon, 1.f, pulseDuration * 0.5f).SetEase(Ease::InQuad))
        .SetLoops(-1, LoopType::Restart)
        .SetTarget(icon);
}

void AudioManager::ToggleMusic() {
    isMusicOn = !isMusicOn;
    if (backgroundMusic) backgroundMusic->mute = !isMusicOn;
    UpdateIcon();
    if (musicToggleButton) {
        Tweens::PunchScale(musicToggleButton->transform(), {0.1f, 0.1f, 0.1f}, 0.3f, 10, 1.f);
    }
    if (isMusicOn) {
        StartPulse();
    } else {
        pulseSequence.Kill();
    }
}

}  // namespace vs
