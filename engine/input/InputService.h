#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldService.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"

union SDL_Event;

namespace vs {

// Builds each frame's input state (frame step 2) from raw events: the window's SDL events, an installed
// source (a scripted timeline) and events that tests inject. Owned by the World; it must be the first
// service so that everything else in the frame sees this frame's input. Main thread only.
//
// How a frame is built:
// - Raw events queued since the last frame are applied in the order they arrived.
// - A button or a finger changes at most once per frame in each direction: a release that arrives in the
//   frame of its press (a tap shorter than a frame) waits for the next frame, and so does every event
//   after it. So a press is always seen as "down" for one frame, then "up" in a later one.
// - Touches keep the order in which their fingers went down. A finger that ended is reported once with
//   phase Ended (or Canceled) and is gone the frame after. A finger that did not move is Stationary.
//
// The primary pointer and the first finger. A finger that goes down while no other finger is down is the
// primary finger: it holds mouse button 0 and moves the pointer position until it lifts, as phones do.
// Its touch Began and the button's down are set in the same frame, and so are its Ended and the button's
// up. Therefore a check such as "button 0 went down, or touch 0 began" (or "touch 0 began if there is a
// touch, else button 0 went down") is true in exactly one frame for one physical tap, never twice.
// anyTapBegan() is that check done once: button 0 went down or any touch began in this frame.
// SDL's own mouse events synthesised from touches (SDL_TOUCH_MOUSEID), and its touches synthesised from the
// mouse (SDL_MOUSE_TOUCHID), are dropped, so a finger is never also a second, later mouse click.
class InputService final : public WorldService {
public:
    // Maps a world point to screen pixels for scripted events given in world units; false when it cannot.
    using WorldToScreenFn = std::function<bool(Vector2 world, Vector2& screen)>;

    InputService();
    ~InputService() override;

    // The input service of the current world, or null.
    static InputService* Current();

    void OnInput(World& world) override;
    const InputState& state() const { return state_; }
    // What behaviours see through Input: this frame's state, or nothing but the pointer position while
    // something drawn over the game (a full-screen ad) holds the input for itself.
    const InputState& gameState() const { return gameBlocked_ ? blockedView_ : state_; }
    // Hides this frame's input from the game (the interface has already been given it). Lasts one frame;
    // call it after this service's OnInput.
    void BlockGameInputThisFrame();

    // The window size in the units of SDL's mouse events, when it differs from the drawable size that
    // Screen holds (high-DPI displays). Unset, mouse coordinates are taken to be screen pixels.
    void SetWindowSize(int width, int height);

    // The window code calls this for every event it pumps; events that are not input are ignored. Mouse
    // buttons map to 0 (left), 1 (right), 2 (middle); Escape and the Android back key raise GetBackPressed.
    // Positions are mapped to screen pixels with the current Screen size (touches arrive normalised 0..1).
    void FeedSdlEvent(const SDL_Event& event);

    // Ends every finger (Canceled) and releases every mouse button in the next frame, dropping events not
    // yet applied. The window code calls this when the app loses focus or goes to the background, where
    // the matching releases would never arrive.
    void CancelAll();

    // Queues raw events for the next frame (tests, tools). Positions are screen pixels.
    void Inject(const InputEvent& event);
    void InjectPointerDown(Vector2 position, int button = 0);
    void InjectPointerMove(Vector2 position);
    void InjectPointerUp(Vector2 position, int button = 0);
    void InjectTouchBegin(int fingerId, Vector2 position);
    void InjectTouchMove(int fingerId, Vector2 position);
    void InjectTouchEnd(int fingerId, Vector2 position);
    void InjectTouchCancel(int fingerId);
    void InjectBack();
    // Mouse wheel steps, positive away from the user.
    void InjectWheel(float steps);

    // Replaces the source (null removes it); its frame count starts again at 0 with the next frame.
    void SetSource(std::unique_ptr<InputSource> source);
    InputSource* source() const { return source_.get(); }

    // Replaces the world-to-screen mapping used for world-unit positions (default: the main camera).
    void SetWorldToScreen(WorldToScreenFn fn) { worldToScreen_ = std::move(fn); }
    bool WorldToScreen(Vector2 world, Vector2& screen) const;

private:
    void BeginFrame();
    bool Apply(const InputEvent& event);  // false: the event must wait for the next frame
    bool ApplyPointerDown(const InputEvent& event);
    bool ApplyPointerUp(const InputEvent& event);
    bool ApplyTouchBegin(const InputEvent& event);
    void ApplyTouchMove(const InputEvent& event);
    bool ApplyTouchEnd(const InputEvent& event, bool canceled);
    void PressButton(int button);
    void ReleaseButton(int button);
    Touch* FindTouch(int fingerId);
    bool AnyFingerDown(int exceptFingerId) const;
    Vector2 MouseToScreen(int x, int y) const;
    int FingerIdFor(int64_t sdlFinger, bool allocate);
    void ReleaseSdlFinger(int64_t sdlFinger);

    InputState state_;
    InputState blockedView_;
    bool gameBlocked_ = false;
    std::vector<InputEvent> pending_;  // arrived since the last frame
    std::vector<InputEvent> carried_;  // held back from the last frame; applied first
    std::array<bool, InputState::kMouseButtons> deviceHeld_{};  // what the mouse itself holds
    int primaryFinger_ = -1;
    Vector2 windowSize_{0.f, 0.f};
    std::vector<std::pair<int64_t, int>> sdlFingers_;  // SDL finger -> our small finger id
    std::unique_ptr<InputSource> source_;
    int sourceFrame_ = 0;
    WorldToScreenFn worldToScreen_;
};

}  // namespace vs
