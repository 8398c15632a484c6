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
    Ref<VolumeSettings> self = this;
    if (musicSlider) {
        musicSlider->SetValueWithoutNotify(AudioSystem::MusicVolume());
        musicSlider->onValueChanged.AddListener([self](float v) {
            AudioSystem::SetMusicVolume(v);
            SaveStore::Instance().SetFloat(kMusicKey, AudioSystem::MusicVolume());
            if (self) self->unsaved_ = true;
        });
    }
    if (effectsSlider) {
        effectsSlider->SetValueWithoutNotify(AudioSystem::EffectsVolume());
        effectsSlider->onValueChanged.AddListener([self](float v) {
            AudioSystem::SetEffectsVolume(v);
            SaveStore::Instance().SetFloat(kEffectsKey, AudioSystem::EffectsVolume());
            if (self) self->unsaved_ = true;
        });
    }
}

void VolumeSettings::Update() {
    if (!unsaved_) return;
    if ((musicSlider && musicSlider->isPressed()) || (effectsSlider && effectsSlider->isPressed())) return;
    unsaved_ = false;
    SaveStore::Instance().Save();
}

}  // namespace vs
