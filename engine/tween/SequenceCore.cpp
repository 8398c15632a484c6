#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace vs::detail {

namespace {
bool Editable(const SequenceCore& sequence) {
    if (!sequence.locked()) return true;
    if (sequence.state != TweenState::Done) {
        Log::Warning("A sequence cannot be changed once it has started; the addition was left out.");
    }
    return false;
}
}  // namespace

// Nests a fresh tween; endless loops cannot sit on a finite timeline, so they play once.
bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!Editable(*this) || !tween || tween.get() == this) return false;
    if (tween->state != TweenState::Waiting || tween->started()) {
        Log::Warning("Only a tween that has not started can be added to a sequence; it was left out.");
        return false;
    }
    if (tween->Infinite()) {
        Log::Warning("An endless tween inside a sequence plays once.");
        tween->loops = 1;
    }
    tween->state = TweenState::Nested;
    at = std::max(at, 0.0);
    entries_.push_back({at, tween, {}});
    lastStart_ = at;
    duration = std::max(duration, entries_.back().End());
    return true;
}

bool SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (!Editable(*this) || !callback) return false;
    at = std::max(at, 0.0);
    entries_.push_back({at, nullptr, std::move(callback)});
    lastStart_ = at;
    duration = std::max(duration, at);
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!Editable(*this)) return false;
    duration += std::max(seconds, 0.0);
    return true;
}

// Shifts everything already placed later by `seconds`.
bool SequenceCore::PrependInterval(double seconds) {
    if (!Editable(*this)) return false;
    seconds = std::max(seconds, 0.0);
    for (Entry& e : entries_) e.at += seconds;
    lastStart_ += seconds;
    duration += seconds;
    return true;
}

bool SequenceCore::Targets(const Object* object) const {
    if (TweenCore::Targets(object)) return true;
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.tween && e.tween->Targets(object); });
}

void SequenceCore::MarkDone() {
    TweenCore::MarkDone();
    for (Entry& e : entries_) {
        if (e.tween) e.tween->MarkDone();
    }
}

void SequenceCore::ReleaseCallbacks() {
    TweenCore::ReleaseCallbacks();
    for (Entry& e : entries_) {
        e.callback = nullptr;
        if (e.tween) e.tween->ReleaseCallbacks();
    }
}

// Children play in start order (insertion order among equals), which decides who writes last when two
// touch the same value.
void SequenceCore::Startup() {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.at < b.at; });
}

// Finishes every loop passed since the last render (so callbacks fire and later children start from the
// right values), then moves to the eased position in the current loop.
bool SequenceCore::Render(double progress, int loop) {
    const double length = duration;
    if (loop < loop_) {  // a parent sequence restarted us
        if (!Rewind()) return false;
        loop_ = 0;
    }
    while (loop_ < loop) {
        bool backwards = loopType == LoopType::Yoyo && loop_ % 2 == 1;
        if (!MoveTo(backwards ? 0.0 : length)) return false;
        if (state == TweenState::Done) return true;
        ++loop_;
        if (loopType == LoopType::Restart) {
            if (!Rewind()) return false;
        } else if (loop_ % 2 == 0) {
            position_ = kBeforeStart;  // forward again: callbacks at 0 fire once more
        }
    }
    // Linear keeps double precision, so children land on the times they were placed at.
    double eased = ease == Ease::Linear ? progress : EaseValue(ease, static_cast<float>(progress));
    double target = length * eased;
    return MoveTo(std::clamp(target, 0.0, length));
}

// Plays the timeline from the last position to `position`: forwards in start order (callbacks fire when
// passed), backwards in reverse order. Children wholly passed over still get their end (or start) value.
bool SequenceCore::MoveTo(double position) {
    const double from = position_;
    position_ = position;
    if (position >= from) {
        for (Entry& e : entries_) {
            if (!e.tween) {
                if (e.at > from && e.at <= position) {
                    e.callback();
                    if (state == TweenState::Done) return true;
                }
                continue;
            }
            const double end = e.End();
            if (position < e.at || from > end) continue;
            if (!e.tween->Goto(std::min(position, end) - e.at)) return false;
            if (e.tween->onUpdate) {
                e.tween->onUpdate();
                if (state == TweenState::Done) return true;
            }
            if (from < end && position >= end && e.tween->onComplete) {
                e.tween->onComplete();
                if (state == TweenState::Done) return true;
            }
        }
        return true;
    }
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        Entry& e = *it;
        if (!e.tween || position > e.End() || from < e.at) continue;
        if (!e.tween->Goto(std::max(position - e.at, 0.0))) return false;
        if (e.tween->onUpdate) {
            e.tween->onUpdate();
            if (state == TweenState::Done) return true;
        }
    }
    return true;
}

// Back to the start of the timeline for a restarting loop: every child that has played takes its start
// value again, latest first.
bool SequenceCore::Rewind() {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->tween && it->tween->started() && !it->tween->Goto(0.0)) return false;
    }
    position_ = kBeforeStart;
    return true;
}

}  // namespace vs::detail
