#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vs {

class Button;

// Erases every saved value when its button is clicked, and saves the empty store at once. Behaviours
// already running keep what they loaded until they read the store again. Main thread only.
class ClearPlayerPrefs final : public Behaviour {
  public:
    Ref<Button> clearButton;

    void Start() override;
    void ClearAllPrefs();
};

}  // namespace vs
