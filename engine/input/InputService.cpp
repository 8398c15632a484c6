/*
 * Turns queued input events into one frame's touches, buttons, pointer position, wheel steps and
 * back flag. FeedSdlEvent, the Inject methods and an optional source fill the queue; OnInput then
 * clears the one-frame flags and applies the events in order. An event that would hide a change
 * already made this frame is put off, together with all that follow it, so a press and its release
 * show in separate frames. The primary finger also drives button 0, which a mouse and that finger
 * can hold together and which is released when the last of them lets go.
 */
#include "engine/input/InputService.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/CameraMapping.h"
#include "engine/render/Screen.h"

namespace vs {

namespace {

bool Ended(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// Maps to the button ids of InputEvent. SDL numbers the middle button before the right one, so
// subtracting one would swap them; -1 makes FeedSdlEvent drop the event.
int SdlButtonIndex(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

InputService::InputService() : worldToScreen_(MainCameraWorldToScreen) {}

InputService::~InputService() = default;

InputService* InputService::Current() {
    World* world = World::Current();
    return world ? world->GetService<InputService>() : nullptr;
}

void InputService::SetWindowSize(int width, int height) {
    // At least 1 in each direction, because MouseToScreen divides by this size and takes a
    // positive width as the sign that it was set.
    windowSize_ = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

void InputService::SetSource(std::unique_ptr<InputSource> source) {
    source_ = std::move(source);
    // A new source counts its frames from 0, whatever the previous one had reached.
    sourceFrame_ = 0;
}

bool InputService::WorldToScreen(Vector2 world, Vector2& screen) const {
    return worldToScreen_ && worldToScreen_(world, screen);
}

// Runs the source, then folds every queued event into this frame's state.
void InputService::BlockGameInputThisFrame() {
    // Holds until the next OnInput clears it. The view is reset to the default state but keeps the
    // pointer position, so the pointer does not jump; state_ itself goes on tracking what is held.
    gameBlocked_ = true;
    blockedView_ = InputState{};
    blockedView_.pointerPosition = state_.pointerPosition;
}

void InputService::OnInput(World&) {
    gameBlocked_ = false;
    // Runs before the queue is drained, so events the source injects count in this same frame.
    if (source_) source_->Emit(sourceFrame_++, *this);
    BeginFrame();
    // Events put off last frame are older than the pending ones and must go first.
    std::vector<InputEvent> events = std::move(carried_);
    carried_.clear();
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
    size_t i = 0;
    while (i < events.size() && Apply(events[i])) ++i;
    // Stops at the first event refused and keeps it and the rest, so order is preserved. With a
    // button's down and up queued together, the down applies now and the up next frame. Since
    // BeginFrame clears what causes a refusal, at least one waiting event gets through per frame.
    carried_.assign(events.begin() + static_cast<std::ptrdiff_t>(i), events.end());

    state_.tapBegan =
        state_.buttonDown[0] || std::any_of(state_.touches.begin(), state_.touches.end(),
                                            [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

// Drops last frame's ended fingers and one-frame flags; what is still held stays held.
void InputService::BeginFrame() {
    auto& touches = state_.touches;
    // Ended fingers stay listed for the one frame in which the game can see them end, and go here.
    touches.erase(
        std::remove_if(touches.begin(), touches.end(), [](const Touch& t) { return Ended(t.phase); }),
        touches.end());
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    state_.buttonDown.fill(false);
    state_.buttonUp.fill(false);
    state_.backPressed = false;
    state_.scrollDelta = 0.f;
    state_.tapBegan = false;
}

// Returns false when the event must wait for the next frame; true means it was applied or ignored
// for good.
bool InputService::Apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            return ApplyPointerDown(e);
        case InputEvent::Kind::PointerUp:
            return ApplyPointerUp(e);
        case InputEvent::Kind::PointerMove:
            state_.pointerPosition = e.position;
            return true;
        case InputEvent::Kind::TouchBegin:
            return ApplyTouchBegin(e);
        case InputEvent::Kind::TouchMove:
            ApplyTouchMove(e);
            return true;
        case InputEvent::Kind::TouchEnd:
            return ApplyTouchEnd(e, false);
        case InputEvent::Kind::TouchCancel:
            return ApplyTouchEnd(e, true);
        case InputEvent::Kind::Back:
            state_.backPressed = true;
            return true;
        case InputEvent::Kind::Wheel:
            // Summed, as several wheel events can arrive in one frame.
            state_.scrollDelta += e.position.y;
            return true;
    }
    return true;
}

void InputService::PressButton(int button) {
    auto b = static_cast<size_t>(button);
    // Button 0 may already be held by the other device, mouse or finger; a second press must not
    // report another down.
    if (state_.buttonHeld[b]) return;
    state_.buttonHeld[b] = true;
    state_.buttonDown[b] = true;
}

void InputService::ReleaseButton(int button) {
    auto b = static_cast<size_t>(button);
    if (!state_.buttonHeld[b]) return;
    state_.buttonHeld[b] = false;
    state_.buttonUp[b] = true;
}

bool InputService::ApplyPointerDown(const InputEvent& e) {
    if (e.id < 0 || e.id >= InputState::kMouseButtons) return true;
    auto b = static_cast<size_t>(e.id);
    // The button went up this frame, so pressing it again now would put both changes in one frame.
    if (state_.buttonUp[b]) return false;
    // Tracks the mouse apart from buttonHeld, which a finger can also set for button 0.
    deviceHeld_[b] = true;
    if (e.hasPosition) state_.pointerPosition = e.position;
    PressButton(e.id);
    return true;
}

bool InputService::ApplyPointerUp(const InputEvent& e) {
    if (e.id < 0 || e.id >= InputState::kMouseButtons) return true;
    auto b = static_cast<size_t>(e.id);
    // A release without a matching press, such as one arriving after CancelAll took effect, is
    // dropped.
    if (!deviceHeld_[b]) return true;
    if (state_.buttonDown[b]) return false;
    deviceHeld_[b] = false;
    if (e.hasPosition) state_.pointerPosition = e.position;
    // While the primary finger is still down, button 0 stays held; ApplyTouchEnd releases it
    // later.
    bool fingerHolds = e.id == 0 && primaryFinger_ >= 0;
    if (!fingerHolds) ReleaseButton(e.id);
    return true;
}

bool InputService::ApplyTouchBegin(const InputEvent& e) {
    if (Touch* existing = FindTouch(e.id))
        return !Ended(existing->phase);  // a lifted id comes back next frame
    // If the primary finger lifts while a second one stays down, no new finger becomes primary
    // until all are up. This keeps the pointer from jumping between fingers in the middle of a
    // gesture.
    bool becomesPrimary = primaryFinger_ < 0 && !AnyFingerDown(e.id);
    if (becomesPrimary && state_.buttonUp[0]) return false;
    state_.touches.push_back({e.id, e.position, {}, TouchPhase::Began});
    if (becomesPrimary) {
        primaryFinger_ = e.id;
        state_.pointerPosition = e.position;
        PressButton(0);
    }
    return true;
}

void InputService::ApplyTouchMove(const InputEvent& e) {
    Touch* t = FindTouch(e.id);
    if (!t || Ended(t->phase)) return;
    // A finger that began this frame keeps the Began phase and a zero delta; only its position is
    // updated, so the start of the touch is not hidden.
    if (t->phase != TouchPhase::Began) {
        // Adds up over the frame: moves from x 100 to 104 and then 109 give a delta of 9.
        t->deltaPosition += e.position - t->position;
        if (t->deltaPosition != Vector2{}) t->phase = TouchPhase::Moved;
    }
    t->position = e.position;
    if (e.id == primaryFinger_) state_.pointerPosition = e.position;
}

bool InputService::ApplyTouchEnd(const InputEvent& e, bool canceled) {
    Touch* t = FindTouch(e.id);
    if (!t || Ended(t->phase)) return true;
    // The end waits a frame, so that even the shortest tap is seen as Began first.
    if (t->phase == TouchPhase::Began) return false;
    if (e.hasPosition) {
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
    }
    t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    if (e.id == primaryFinger_) {
        primaryFinger_ = -1;
        state_.pointerPosition = t->position;
        // If the mouse still holds button 0, the release is left to ApplyPointerUp.
        if (!deviceHeld_[0]) ReleaseButton(0);
    }
    return true;
}

Touch* InputService::FindTouch(int fingerId) {
    for (Touch& t : state_.touches) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

bool InputService::AnyFingerDown(int exceptFingerId) const {
    return std::any_of(state_.touches.begin(), state_.touches.end(),
                       [&](const Touch& t) { return t.fingerId != exceptFingerId && !Ended(t.phase); });
}

// Drops everything queued, then queues a cancel for each finger still down and a release for each
// button the mouse holds. They take effect at the next OnInput, so the game sees proper endings.
// The queues must be emptied first, or the new events would be lost with the old ones.
void InputService::CancelAll() {
    pending_.clear();
    carried_.clear();
    // Later motion or lift events of these SDL fingers find no id and are ignored until a new
    // finger-down event.
    sdlFingers_.clear();
    for (const Touch& t : state_.touches) {
        if (!Ended(t.phase)) InjectTouchCancel(t.fingerId);
    }
    for (int b = 0; b < InputState::kMouseButtons; ++b) {
        // No position is given, so the pointer stays where it was.
        if (deviceHeld_[static_cast<size_t>(b)]) Inject({InputEvent::Kind::PointerUp, b, {}, false});
    }
}

void InputService::Inject(const InputEvent& event) { pending_.push_back(event); }

void InputService::InjectPointerDown(Vector2 position, int button) {
    Inject({InputEvent::Kind::PointerDown, button, position});
}

void InputService::InjectPointerMove(Vector2 position) {
    Inject({InputEvent::Kind::PointerMove, 0, position});
}

void InputService::InjectPointerUp(Vector2 position, int button) {
    Inject({InputEvent::Kind::PointerUp, button, position});
}

void InputService::InjectTouchBegin(int fingerId, Vector2 position) {
    Inject({InputEvent::Kind::TouchBegin, fingerId, position});
}

void InputService::InjectTouchMove(int fingerId, Vector2 position) {
    Inject({InputEvent::Kind::TouchMove, fingerId, position});
}

void InputService::InjectTouchEnd(int fingerId, Vector2 position) {
    Inject({InputEvent::Kind::TouchEnd, fingerId, position});
}

void InputService::InjectTouchCancel(int fingerId) {
    Inject({InputEvent::Kind::TouchCancel, fingerId, {}, false});
}

void InputService::InjectBack() { Inject({InputEvent::Kind::Back, 0, {}, false}); }

void InputService::InjectWheel(float steps) { Inject({InputEvent::Kind::Wheel, 0, {0.f, steps}, false}); }

// SDL's origin is the top-left corner with y down; ours is bottom-left with y up.
Vector2 InputService::MouseToScreen(int x, int y) const {
    Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // Until SetWindowSize is called the scale is 1. With a window 400 wide and a screen of 800
    // pixels, x 100 becomes 200.
    Vector2 window = windowSize_.x > 0.f ? windowSize_ : screen;
    Vector2 pixel{static_cast<float>(x) * screen.x / window.x, static_cast<float>(y) * screen.y / window.y};
    return Screen::FromWindowPixel(pixel);
}

// Gives SDL's 64-bit finger ids small numbers, taking the lowest one free: with 0 and 1 in use and
// 0 lifted, the next finger gets 0. Only a finger-down event allocates; for the others an unknown
// finger yields -1.
int InputService::FingerIdFor(int64_t sdlFinger, bool allocate) {
    for (const auto& [sdl, id] : sdlFingers_) {
        if (sdl == sdlFinger) return id;
    }
    if (!allocate) return -1;
    int id = 0;
    auto taken = [&](int candidate) {
        return std::any_of(sdlFingers_.begin(), sdlFingers_.end(),
                           [&](const auto& p) { return p.second == candidate; });
    };
    while (taken(id)) ++id;
    sdlFingers_.emplace_back(sdlFinger, id);
    return id;
}

void InputService::ReleaseSdlFinger(int64_t sdlFinger) {
    sdlFingers_.erase(std::remove_if(sdlFingers_.begin(), sdlFingers_.end(),
                                     [&](const auto& p) { return p.first == sdlFinger; }),
                      sdlFingers_.end());
}

void InputService::FeedSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also report a touch as mouse events. Those are skipped here, and mouse-made
            // touches further down, so that one tap is not handled twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            int button = SdlButtonIndex(e.button.button);
            if (button < 0) return;
            auto kind =
                e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
            Inject({kind, button, MouseToScreen(e.button.x, e.button.y)});
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            InjectPointerMove(MouseToScreen(e.motion.x, e.motion.y));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            // SDL gives finger positions as fractions of the window with y down: y 0.25 on a
            // screen 800 high becomes 600.
            Vector2 p{e.tfinger.x * static_cast<float>(Screen::width()),
                      (1.f - e.tfinger.y) * static_cast<float>(Screen::height())};
            int id = FingerIdFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return;
            if (e.type == SDL_FINGERDOWN) {
                InjectTouchBegin(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                InjectTouchMove(id, p);
            } else {
                InjectTouchEnd(id, p);
                // Frees the number for the next finger. If that finger lands in the same frame,
                // ApplyTouchBegin holds its start back until the ended touch is gone.
                ReleaseSdlFinger(e.tfinger.fingerId);
            }
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            float steps = static_cast<float>(e.wheel.y);
            // With flipped (natural) scrolling SDL reports the opposite sign; negating it keeps
            // positive as away from the user.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            if (steps != 0.f) InjectWheel(steps);
            return;
        }
        case SDL_KEYDOWN:
            // Key repeats are skipped, so holding Escape counts as a single back press.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                InjectBack();
            return;
        default:
            return;
    }
}

}  // namespace vs
