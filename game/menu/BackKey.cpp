/*
 * Polls for a back press every frame and lets one press do one thing: click the first usable
 * button or, failing that, open the closed fallback panel.
 */
#include "game/menu/BackKey.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace vs {

void BackKey::Update() {
    if (Input::GetBackPressed()) GoBack();
}

bool BackKey::GoBack() {
    for (const Ref<Button>& button : buttons) {
        if (button && button->IsInteractable()) {
            button->onClick.Invoke();
            return true;
        }
    }
    if (fallbackPanel && !fallbackPanel->activeSelf()) {
        fallbackPanel->SetActive(true);
        return true;
    }
    return false;
}

}  // namespace vs
