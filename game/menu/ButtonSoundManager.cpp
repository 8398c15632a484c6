/*
 * Finds the audio source on its own object at start; without that source or a clip, clicks stay
 * silent.
 */
#include "game/menu/ButtonSoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace vs {

void ButtonSoundManager::Start() { audioSource = gameObject()->GetComponent<AudioSource>(); }

void ButtonSoundManager::PlayButtonClickSound() {
    if (audioSource && buttonClickSound) audioSource->PlayOneShot(buttonClickSound);
}

}  // namespace vs
