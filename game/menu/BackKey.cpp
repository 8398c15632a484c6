#include "game/menu/BackKey.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/menu/QuitGame.h"

namespace vs {

void BackKey::Update() {
    if (Input::GetBackPressed()) GoBack();
}

bool BackKey::GoBack() {
    // A scene chosen this frame (a level whose fee is already paid) is where the player goes; Back must not
    // replace it.
    if (world().scenes().HasPendingLoad()) return false;
    for (const Ref<Button>& button : buttons) {
        if (button && button->IsInteractable()) {
            button->onClick.Invoke();
            return true;
        }
    }
    // The quit question is not asked where the application cannot quit.
    const bool askQuit = fallbackPanel && fallbackPanel->GetComponent<QuitGame>();
    if (fallbackPanel && !fallbackPanel->activeSelf() && (!askQuit || Application::CanQuit())) {
        fallbackPanel->SetActive(true);
        return true;
    }
    return false;
}

}  // namespace vs
