#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vs {

class SlingShot;
class Toggle;

// The vibration toggle: shows the remembered choice ("VibrationEnabled": on exactly when it reads 1),
// passes changes to the level's slingshot and saves them at once. Switching it on gives
// one feedback pulse. In a scene without a slingshot (the main menu) it writes the choice itself.
// Main thread only.
class VibrationSettings final : public Behaviour {
  public:
    Ref<Toggle> vibrationToggle;

    void Start() override;
    void OnVibrationToggleChanged(bool isOn);

  private:
    void Apply(bool on);

    Ref<SlingShot> slingShot;
};

}  // namespace vs
