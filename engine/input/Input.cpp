/*
 * Answers input queries by reading the state that the current world's InputService hands to the
 * game. Nothing is stored between calls, so each query looks the service up again.
 */
#include "engine/input/Input.h"

#include "engine/input/InputService.h"

namespace vs {

namespace {

const InputState& Current() {
    // Static because a reference to it is returned; it stands in when there is no world or
    // service.
    static const InputState kNothing;
    InputService* service = InputService::Current();
    return service ? service->gameState() : kNothing;
}

// Guards the array lookups below: a button out of range reads as not pressed instead of indexing
// past the end.
bool ValidButton(int button) { return button >= 0 && button < InputState::kMouseButtons; }

}  // namespace

int Input::touchCount() { return static_cast<int>(Current().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = Current().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && Current().buttonDown[static_cast<size_t>(button)];
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && Current().buttonHeld[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && Current().buttonUp[static_cast<size_t>(button)];
}

Vector3 Input::mousePosition() { return Vector3(Current().pointerPosition); }

bool Input::GetBackPressed() { return Current().backPressed; }

float Input::mouseScrollDelta() { return Current().scrollDelta; }

bool Input::anyTapBegan() { return Current().tapBegan; }

}  // namespace vs
