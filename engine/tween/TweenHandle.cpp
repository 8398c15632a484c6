/*
 * Gives chainable, guarded access to a tween core shared with whoever runs it. Setters write
 * straight into that core and return the handle, so on an empty handle or a finished tween the
 * write is dropped and the chain goes on.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <limits>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenSequence.h"

namespace vs {

namespace {
bool Live(const std::shared_ptr<detail::TweenCore>& core) {
    return core && core->state != detail::TweenState::Done;
}
}  // namespace

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease) {
    if (Live(core_)) core_->ease = ease;
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
    // A sequence measures a child when it is inserted, so a delay set afterwards does not lengthen
    // the sequence.
    if (Live(core_)) core_->delay = std::max(0.f, seconds);
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
    if (Live(core_)) {
        // Zero becomes 1 because the core uses loops - 1 as the index of the last loop.
        core_->loops = loops < 0 ? -1 : std::max(loops, 1);
        core_->loopType = type;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool unscaledTime) {
    if (Live(core_)) core_->unscaled = unscaledTime;
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetRelative(bool relative) {
    if (Live(core_)) core_->relative = relative;
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetTarget(const Object* target) {
    // The null handle counts as alive in TargetAlive, so clearing the target ends the link to an
    // object's lifetime.
    if (Live(core_)) core_->target = target ? target->handle() : ObjectHandle{};
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(std::function<void()> callback) {
    if (Live(core_)) core_->onComplete = std::move(callback);
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(std::function<void()> callback) {
    if (Live(core_)) core_->onUpdate = std::move(callback);
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnKill(std::function<void()> callback) {
    if (Live(core_)) core_->onKill = std::move(callback);
    return self();
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
    // No Live check: the core itself ignores finished tweens and refuses nested ones with a
    // warning.
    if (core_) core_->Kill(complete);
}

template <class Self>
void TweenHandle<Self>::Pause() {
    if (Live(core_)) core_->paused = true;
}

template <class Self>
void TweenHandle<Self>::Play() {
    if (Live(core_)) core_->paused = false;
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    return Live(core_);
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    // Also true for a tween still waiting to start or nested in a sequence.
    return Live(core_) && !core_->paused;
}

template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
    if (!core_) return 0.f;
    if (!includeLoops) return static_cast<float>(core_->duration);
    // Endless loops report -1. The delay is left out: three 0.5 s loops after a 2 s delay give
    // 1.5.
    if (core_->Infinite()) return -1.f;
    return static_cast<float>(core_->duration * core_->loops);
}

// The wait holds the tween's state, so it works after the manager has let the tween go.
template <class Self>
WaitUntil TweenHandle<Self>::WaitForCompletion() const {
    // A kill ends the wait too, and an empty handle meets the condition at once.
    return WaitUntil([core = core_] { return !Live(core); });
}

// The member templates are defined in this .cpp, so each handle type must be instantiated here to
// link.
template class TweenHandle<Tween>;
template class TweenHandle<TweenSequence>;

}  // namespace vs
