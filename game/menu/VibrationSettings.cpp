#include "game/menu/VibrationSettings.h"

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Toggle.h"
#include "game/sling/SlingShot.h"

namespace vs {

void VibrationSettings::Start() {
    slingShot = world().FindObjectOfType<SlingShot>();
    const bool on = SaveStore::Instance().GetInt("VibrationEnabled", 1) == 1;
    if (vibrationToggle) vibrationToggle->SetIsOnWithoutNotify(on);
    Apply(on);
    if (!vibrationToggle) return;
    Ref<VibrationSettings> self = this;
    vibrationToggle->onValueChanged.AddListener([self](bool isOn) {
        if (self) self->OnVibrationToggleChanged(isOn);
    });
    vibrationToggle->onValueChanged.AddListener([](bool isOn) {
        if (isOn) Device::Vibrate();
    });
}

// Saved at once: the choice must hold at the next start even if nothing else saves before the app dies.
void VibrationSettings::OnVibrationToggleChanged(bool isOn) {
    Apply(isOn);
    SaveStore::Instance().Save();
}

void VibrationSettings::Apply(bool on) {
    if (slingShot) {
        slingShot->SetVibrationEnabled(on);
    } else {
        SaveStore::Instance().SetInt("VibrationEnabled", on ? 1 : 0);
    }
}

}  // namespace vs
