#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace vs {

namespace detail {
class TweenCore;
}

class TweenSequence;

// What Tween and TweenSequence share: chainable settings, callbacks and control. A handle is a cheap value
// (copy it into a field); every call on an empty handle or a finished tween does nothing, so a behaviour
// never needs to test one before using it. Main thread only.
//
// Settings take effect on the next advance and may be changed while the tween plays; a tween inside a
// sequence takes its clock (SetUpdate) and control (Kill, Pause) from the sequence.
template <class Self>
class TweenHandle {
  public:
    // Unset: the library default (OutQuad). Sequences, punches and shakes default to Linear.
    Self& SetEase(Ease ease);
    Self& SetDelay(float seconds);
    // loops -1: endless; 0 counts as 1. Yoyo plays every second loop backwards.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: advance on real time, so it runs while the game's time scale is 0. Default: game time.
    Self& SetUpdate(bool unscaledTime);
    // The end value counts from the start value (end = start + given).
    Self& SetRelative(bool relative = true);
    // Links the tween to an object: once that object is destroyed the tween dies quietly, without callbacks.
    Self& SetTarget(const Object* target);
    // Called once when the tween reaches its end (not when killed where it stands).
    Self& OnComplete(std::function<void()> callback);
    // Called after every write of the value.
    Self& OnUpdate(std::function<void()> callback);
    // Called when the tween goes, completed or killed (not when it dies with its target).
    Self& OnKill(std::function<void()> callback);

    // Kill(false) stops it where it stands; Kill(true) jumps to the end value and fires OnComplete first.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    // Until it has completed, been killed or died with its target.
    bool IsActive() const;
    bool IsPlaying() const;
    // One loop, or all of them (-1 for endless), delay excluded.
    float Duration(bool includeLoops = true) const;

    // For a routine: `co_await tween.WaitForCompletion();` (or `co_await tween;`) resumes on the first frame
    // after the tween is no longer active, however it ended.
    WaitUntil WaitForCompletion() const;
    WaitUntil operator co_await() const { return WaitForCompletion(); }

    bool operator==(const TweenHandle& other) const { return core_ == other.core_; }

  protected:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    Self& self() { return static_cast<Self&>(*this); }

    std::shared_ptr<detail::TweenCore> core_;

  private:
    friend class Tweens;
    friend class TweenSequence;
};

}  // namespace vs
