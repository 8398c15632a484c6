#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace vs::detail {

enum class TweenState {
    Waiting,  // created; joins the manager's list at its next advance
    Playing,  // advanced by the manager every frame
    Nested,   // inside a sequence, which drives it
    Done,     // completed or killed; handles to it do nothing
};

// The state behind a Tween handle: timing, loops, ease, callbacks and the liveness of the object it writes.
// Shared by the Tweens manager (while it runs), the sequence holding it and any handles. Main thread only.
class TweenCore {
  public:
    virtual ~TweenCore() = default;

    double delay = 0.0;
    double duration = 0.0;  // one loop
    int loops = 1;          // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    bool unscaled = false;
    bool relative = false;
    bool paused = false;
    ObjectHandle target;  // null handle: writes nothing that can die
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void()> onKill;
    TweenState state = TweenState::Waiting;

    bool Infinite() const { return loops < 0; }
    // Delay plus every loop; infinity for endless loops.
    double FullDuration() const;
    bool TargetAlive() const;
    // True when this tween (or one inside it) writes to `object` or to a component of it.
    virtual bool Targets(const Object* object) const;
    bool started() const { return started_; }

    // Frame step for a root tween: moves its clock by `dt` and fires its callbacks.
    void Advance(float dt);
    // Handle-side stop: where it stands, or at its end with the completion callback (for endless loops, the
    // end of the current loop).
    void Kill(bool complete);

    // Puts the tween `time` seconds after it began (delay included) and writes its value. Returns false
    // when a target has died; the caller then drops the tween without callbacks.
    bool Goto(double time);
    // Finished without callbacks (dead target, manager gone); nested tweens follow.
    virtual void MarkDone() { state = TweenState::Done; }
    // Drops the callbacks (and what they captured) of a finished tween; the manager calls it once no
    // callback can be running.
    virtual void ReleaseCallbacks();

  protected:
    // Reads the start value; runs once, when the tween first moves past its delay.
    virtual void Startup() {}
    // `progress` in [0, 1] through loop `loop`, already reversed for a backwards yoyo loop.
    virtual bool Render(double progress, int loop) = 0;

  private:
    void Finish(bool completed);

    double clock_ = 0.0;  // root only: seconds since it began, delay included
    bool advanced_ = false;
    bool started_ = false;
    bool busy_ = false;               // inside Goto: a callback there must not re-enter it
    bool completeRequested_ = false;  // Complete() asked for from inside Goto
};

}  // namespace vs::detail
