#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vs {

class SlingShot;
class TouchController;

// A level is played on a screen wider than tall. Upright, it shows a full-screen card asking to turn the
// phone, with game time stopped and the slingshot and the ability taps held, and carries on where it was
// once the screen is turned (a pause the player chose stays a pause).
class TurnPhoneCard final : public Behaviour {
public:
    Ref<GameObject> card;
    Ref<SlingShot> slingshot;
    Ref<TouchController> touchController;

    void Update() override;
    void OnDestroy() override;

    bool showing() const { return shown_; }

private:
    void Show();
    void Hide();

    bool shown_ = false;
    float savedTimeScale_ = 1.f;
    bool heldSling_ = false, heldTouch_ = false;
};

}  // namespace vs
