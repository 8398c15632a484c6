/*
 * Turns each building call into a request to the sequence core behind the handle, with a start
 * time in seconds where one is needed, and returns the handle so that calls chain. On an empty
 * handle the request is skipped and the chain goes on.
 */
#include "engine/tween/TweenSequence.h"

#include "engine/tween/SequenceCore.h"

namespace vs {

detail::SequenceCore* TweenSequence::sequence() const {
    // Unchecked downcast: core_ must be null or hold a SequenceCore.
    return static_cast<detail::SequenceCore*>(core_.get());
}

TweenSequence& TweenSequence::Append(const Tween& tween) {
    // Starting at the current length means that after 2 seconds of content the tween starts at 2.
    if (auto* s = sequence()) s->Insert(s->duration, tween.core_);
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
    if (auto* s = sequence()) s->Insert(s->lastStart(), tween.core_);
    return *this;
}

TweenSequence& TweenSequence::Insert(float atSeconds, const Tween& tween) {
    if (auto* s = sequence()) s->Insert(atSeconds, tween.core_);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (auto* s = sequence()) s->AppendInterval(seconds);
    return *this;
}

TweenSequence& TweenSequence::PrependInterval(float seconds) {
    if (auto* s = sequence()) s->PrependInterval(seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    if (auto* s = sequence()) s->InsertCallback(s->duration, std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto* s = sequence()) s->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

}  // namespace vs
