#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vs {

class Button;

// Esc on desktop and the Back key on phones go back one step: the first of `buttons` that a player could
// press right now (shown and interactable) is clicked, in the order the scene lists them: an open panel's
// close, then the screen's own way back. With none, `fallbackPanel` opens (the main menu's quit question).
// Once a scene load has been requested, Back does nothing.
class BackKey final : public Behaviour {
public:
    std::vector<Ref<Button>> buttons;
    Ref<GameObject> fallbackPanel;

    void Update() override;
    // One step back, as the key does; true when something answered.
    bool GoBack();
};

// Registers BackKey, QuitGame and the level's first-tap hint.
void RegisterBackNavigationTypes();

}  // namespace vs
