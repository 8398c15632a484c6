#include "engine/ui/Button.h"

namespace vs {

void Button::OnPointerClick(Vector2) {
    // Checked at the release: a button locked while it was held does not fire.
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace vs
