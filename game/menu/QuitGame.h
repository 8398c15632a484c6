#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vs {

// The main menu's quit question: Quit ends the app after this frame (the window saves on its way out),
// Cancel closes the question's panel.
class QuitGame final : public Behaviour {
public:
    Ref<GameObject> panel;

    void Quit();
    void Cancel();
};

}  // namespace vs
