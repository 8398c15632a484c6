/*
 * Loads the two stored volumes into the audio system and binds each slider to it through one
 * shared routine. A move goes from slider to audio system to store and marks the store unsaved;
 * the per-frame check writes it out once neither slider is held.
 */
#include "game/menu/VolumeSettings.h"

#include "engine/audio/AudioSystem.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Slider.h"

namespace vs {

namespace {
constexpr const char* kMusicKey = "MusicVolume";
constexpr const char* kEffectsKey = "EffectsVolume";
}  // namespace

void VolumeSettings::Start() {
    SaveStore& save = SaveStore::Instance();
    AudioSystem::SetMusicVolume(save.GetFloatIn(kMusicKey, 1.f, 0.f, 1.f));
    AudioSystem::SetEffectsVolume(save.GetFloatIn(kEffectsKey, 1.f, 0.f, 1.f));
    // The volumes must be set first: Wire takes each slider's starting position from the audio
    // system.
    Wire(musicSlider.get(), kMusicKey, &AudioSystem::SetMusicVolume, &AudioSystem::MusicVolume);
    Wire(effectsSlider.get(), kEffectsKey, &AudioSystem::SetEffectsVolume, &AudioSystem::EffectsVolume);
}

void VolumeSettings::Wire(Slider* slider, const char* key, void (*set)(float), float (*get)()) {
    if (!slider) return;
    slider->SetValueWithoutNotify(get());
    Ref<VolumeSettings> self = this;
    slider->onValueChanged.AddListener([self, key, set, get](float v) {
        set(v);
        // Stores the volume the audio system reports back, not the slider's raw value.
        SaveStore::Instance().SetFloat(key, get());
        if (self) self->unsaved_ = true;
    });
}

void VolumeSettings::Update() {
    if (!unsaved_) return;
    if ((musicSlider && musicSlider->isPressed()) || (effectsSlider && effectsSlider->isPressed())) return;
    unsaved_ = false;
    SaveStore::Instance().Save();
}

}  // namespace vs
