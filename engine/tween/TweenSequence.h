#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace vs {

namespace detail {
class SequenceCore;
}

// Handle to a sequence made by Tweens::Sequence(): tweens and callbacks on one timeline, played, looped and
// eased as one tween. Build it in the same frame it is made; once it has started, or for a tween that has
// already started or sits in another sequence, the building calls log a warning and add nothing.
// The sequence owns the tweens put into it; their handles stay usable for queries only. Give a tween its
// delay and loops before adding it: its length is taken when it goes in.
class TweenSequence final : public TweenHandle<TweenSequence> {
  public:
    TweenSequence() = default;

    // After everything placed so far.
    TweenSequence& Append(const Tween& tween);
    // At the same time as the most recently placed tween or callback.
    TweenSequence& Join(const Tween& tween);
    // At `atSeconds` from the sequence's start; may lengthen it.
    TweenSequence& Insert(float atSeconds, const Tween& tween);
    TweenSequence& AppendInterval(float seconds);
    // Moves everything placed so far later by `seconds`.
    TweenSequence& PrependInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);
    TweenSequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // So a sequence can go into another one, or into a Tween field.
    operator Tween() const { return Tween(core_); }  // NOLINT: a sequence is a tween

  private:
    friend class Tweens;
    explicit TweenSequence(std::shared_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}
    detail::SequenceCore* sequence() const;
};

}  // namespace vs
