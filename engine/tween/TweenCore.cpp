#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace vs::detail {

// Length of the whole tween, delay and loops included.
double TweenCore::FullDuration() const {
    if (Infinite()) return std::numeric_limits<double>::infinity();
    return delay + duration * loops;
}

// A tween without a target is always alive; otherwise its target object must still exist.
bool TweenCore::TargetAlive() const {
    return target == ObjectHandle{} || ObjectRegistry::Get(target) != nullptr;
}

// Matches the target itself, or any component of a GameObject given as target.
bool TweenCore::Targets(const Object* object) const {
    if (!object || target == ObjectHandle{}) return false;
    Object* mine = ObjectRegistry::Get(target);
    if (!mine) return false;
    if (mine == object) return true;
    auto* component = dynamic_cast<Component*>(mine);
    return component && component->gameObject() == object;
}

// Splits `time` into loop index and progress through that loop, and renders it.
bool TweenCore::Goto(double time) {
    if (!TargetAlive()) return false;
    bool wasBusy = busy_;
    busy_ = true;
    bool ok = true;
    if (time < delay) {
        if (started_) ok = Render(0.0, 0);  // a parent sequence rewound us to before our delay
    } else {
        if (!started_) {
            started_ = true;
            Startup();
        }
        double played = time - delay;
        int loop = 0;
        double progress = 1.0;
        if (duration > 0.0) {
            double loopsPlayed = std::floor(played / duration);
            if (!Infinite() && loopsPlayed >= loops) {
                loop = loops - 1;
            } else {
                loop = static_cast<int>(loopsPlayed);
                progress = (played - loopsPlayed * duration) / duration;
            }
        } else {
            loop = Infinite() ? 0 : loops - 1;
        }
        if (loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1.0 - progress;
        ok = Render(progress, loop);
    }
    busy_ = wasBusy;
    return ok;
}

void TweenCore::ReleaseCallbacks() {
    onComplete = nullptr;
    onUpdate = nullptr;
    onKill = nullptr;
}

// One frame of a root tween. A clock that stands still (game time while paused) writes nothing new.
void TweenCore::Advance(float dt) {
    if (state != TweenState::Playing || paused) return;
    if (dt <= 0.f && advanced_) return;
    advanced_ = true;
    clock_ += std::max(dt, 0.f);
    bool finished = !Infinite() && clock_ >= FullDuration();
    if (finished) clock_ = FullDuration();
    if (!Goto(clock_)) {
        MarkDone();
        return;
    }
    if (state == TweenState::Done) return;  // killed by a callback inside a sequence
    if (completeRequested_) {
        completeRequested_ = false;
        Kill(true);
        return;
    }
    if (started_ && onUpdate) onUpdate();
    if (state == TweenState::Done) return;
    if (finished) Finish(true);
}

void TweenCore::Kill(bool complete) {
    if (state == TweenState::Done) return;
    if (state == TweenState::Nested) {
        Log::Warning("A tween inside a sequence is controlled by its sequence; Kill ignored.");
        return;
    }
    if (!TargetAlive()) {
        MarkDone();
        return;
    }
    if (!complete) {
        Finish(false);
        return;
    }
    if (busy_) {
        completeRequested_ = true;  // finished by Advance once Goto has unwound
        return;
    }
    if (Infinite()) {
        // Becomes a tween that ends with its current loop, so it lands on that loop's end value.
        double played = std::max(clock_ - delay, 0.0);
        loops = duration > 0.0 ? static_cast<int>(std::floor(played / duration)) + 1 : 1;
    }
    double end = FullDuration();
    clock_ = end;
    if (!Goto(end)) {
        MarkDone();
        return;
    }
    if (state != TweenState::Done) Finish(true);
}

// Done first, so callbacks that look at the tween see it finished. The callbacks are moved out because one
// may set new callbacks on this very tween.
void TweenCore::Finish(bool completed) {
    MarkDone();
    std::function<void()> complete = std::move(onComplete);
    std::function<void()> kill = std::move(onKill);
    if (completed && complete) complete();
    if (kill) kill();
}

}  // namespace vs::detail
