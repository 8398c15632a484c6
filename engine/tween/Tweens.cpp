/*
 * Makes tweens and steps them once per frame. The factories other than Sequence wrap a getter and
 * a setter in a core and queue it in pending_; the next OnAnimate moves waiting cores to active_,
 * advances them and drops those that stopped playing. The returned handle shares ownership, so a
 * core can outlive both lists. KillMatching leaves the lists as they are, so finished cores stay
 * until the next OnAnimate and queries must look at the state.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/PunchTweenCore.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/ShakeTweenCore.h"
#include "engine/tween/ValueTweenCore.h"

namespace vs {

using detail::kAllAxes;
using detail::kAxisX;
using detail::kAxisY;
using detail::TweenCore;
using detail::TweenState;

Tweens::Tweens(World& world) : world_(world) {}

// The World is going: whatever still runs ends without callbacks, and handles see it finished.
Tweens::~Tweens() {
    // Both lists, since a tween made after the last advance is still in pending_. A handle may
    // keep a core alive past this point, so its callbacks are released here and not left to the
    // core's own destruction.
    for (auto* list : {&active_, &pending_}) {
        for (auto& core : *list) {
            core->MarkDone();
            core->ReleaseCallbacks();
        }
    }
}

Tweens* Tweens::Current() {
    World* world = World::Current();
    return world ? world->GetService<Tweens>() : nullptr;
}

Tween Tweens::Add(std::shared_ptr<TweenCore> core) {
    // Copied here and moved below, so the list and the handle each own a share. Moving first would
    // queue a null core.
    pending_.push_back(core);
    return Tween(std::move(core));
}

template <TweenValue T>
Tween Tweens::Make(const Object* target, std::function<T()> getter, std::function<void(T)> setter, T end,
                   float duration, uint8_t axes, bool snapping) {
    Tweens* tweens = Current();
    if (!tweens) {
        Log::Error("No tween service in the current world; the tween was not made.");
        return {};
    }
    // Calling an empty std::function throws, so a missing getter or setter is turned away here,
    // before the tween can reach a frame step.
    if (!getter || !setter) return {};
    auto core = std::make_shared<detail::ValueTweenCore<T>>(std::move(getter), std::move(setter), end, axes,
                                                            snapping);
    core->duration = std::max(0.f, duration);
    // Without a target the tween has no object to die with, so whatever its lambdas capture must
    // stay valid until it ends or is killed.
    if (target) core->target = target->handle();
    return tweens->Add(std::move(core));
}

// type_identity_t keeps the two functions out of type deduction, so a plain lambda converts to
// std::function and T comes from `end` alone: 10.f makes a float tween, 10 an int one that writes
// whole numbers.
template <TweenValue T>
Tween Tweens::To(std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    return Make<T>(nullptr, std::move(getter), std::move(setter), end, duration, kAllAxes, false);
}

template <TweenValue T>
Tween Tweens::To(const Object* target, std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    return Make<T>(target, std::move(getter), std::move(setter), end, duration, kAllAxes, false);
}

// The template bodies are in this file, so other files can link only to the types instantiated
// here. A new value type needs a line in both groups as well as a place in the TweenValue concept.
template Tween Tweens::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tweens::To<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween Tweens::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween Tweens::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween Tweens::To<float>(const Object*, std::function<float()>, std::function<void(float)>, float,
                                 float);
template Tween Tweens::To<int>(const Object*, std::function<int()>, std::function<void(int)>, int, float);
template Tween Tweens::To<Vector2>(const Object*, std::function<Vector2()>, std::function<void(Vector2)>,
                                   Vector2, float);
template Tween Tweens::To<Vector3>(const Object*, std::function<Vector3()>, std::function<void(Vector3)>,
                                   Vector3, float);

namespace {

// Getter/setter pairs for a transform. The raw pointer is safe: a tween reads and writes only after
// checking that its target (this transform) still exists.
auto WorldPosition(Transform* t) {
    return std::pair{std::function<Vector3()>([t] { return t->position(); }),
                     std::function<void(Vector3)>([t](Vector3 v) { t->SetPosition(v); })};
}
auto LocalPosition(Transform* t) {
    return std::pair{std::function<Vector3()>([t] { return t->localPosition(); }),
                     std::function<void(Vector3)>([t](Vector3 v) { t->SetLocalPosition(v); })};
}
auto LocalScale(Transform* t) {
    return std::pair{std::function<Vector3()>([t] { return t->localScale(); }),
                     std::function<void(Vector3)>([t](Vector3 v) { t->SetLocalScale(v); })};
}

}  // namespace

Tween Tweens::Move(Transform* transform, Vector3 end, float duration, bool snapping) {
    if (!transform) return {};
    auto [get, set] = WorldPosition(transform);
    return Make<Vector3>(transform, get, set, end, duration, kAllAxes, snapping);
}

Tween Tweens::MoveX(Transform* transform, float end, float duration, bool snapping) {
    if (!transform) return {};
    auto [get, set] = WorldPosition(transform);
    // Only x of the end vector counts. With kAxisX the core fills y and z from the getter at each
    // write, so the zeros never reach the transform and a MoveY running beside this one keeps its
    // own progress.
    return Make<Vector3>(transform, get, set, {end, 0.f, 0.f}, duration, kAxisX, snapping);
}

Tween Tweens::MoveY(Transform* transform, float end, float duration, bool snapping) {
    if (!transform) return {};
    auto [get, set] = WorldPosition(transform);
    return Make<Vector3>(transform, get, set, {0.f, end, 0.f}, duration, kAxisY, snapping);
}

Tween Tweens::LocalMove(Transform* transform, Vector3 end, float duration, bool snapping) {
    if (!transform) return {};
    auto [get, set] = LocalPosition(transform);
    return Make<Vector3>(transform, get, set, end, duration, kAllAxes, snapping);
}

Tween Tweens::LocalMoveX(Transform* transform, float end, float duration, bool snapping) {
    if (!transform) return {};
    auto [get, set] = LocalPosition(transform);
    return Make<Vector3>(transform, get, set, {end, 0.f, 0.f}, duration, kAxisX, snapping);
}

Tween Tweens::LocalMoveY(Transform* transform, float end, float duration, bool snapping) {
    if (!transform) return {};
    auto [get, set] = LocalPosition(transform);
    return Make<Vector3>(transform, get, set, {0.f, end, 0.f}, duration, kAxisY, snapping);
}

Tween Tweens::Scale(Transform* transform, float end, float duration) {
    return Scale(transform, Vector3{end, end, end}, duration);
}

Tween Tweens::Scale(Transform* transform, Vector3 end, float duration) {
    if (!transform) return {};
    auto [get, set] = LocalScale(transform);
    return Make<Vector3>(transform, get, set, end, duration, kAllAxes, false);
}

Tween Tweens::ScaleX(Transform* transform, float end, float duration) {
    if (!transform) return {};
    auto [get, set] = LocalScale(transform);
    return Make<Vector3>(transform, get, set, {end, 0.f, 0.f}, duration, kAxisX, false);
}

Tween Tweens::ScaleY(Transform* transform, float end, float duration) {
    if (!transform) return {};
    auto [get, set] = LocalScale(transform);
    return Make<Vector3>(transform, get, set, {0.f, end, 0.f}, duration, kAxisY, false);
}

Tween Tweens::Rotate(Transform* transform, float degrees, float duration) {
    if (!transform) return {};
    // The angle is blended as a plain number, with no wrap to the shorter way: from 350 to 10 it
    // runs down through 180, a turn of 340 degrees.
    return Make<float>(
        transform, [transform] { return transform->rotation(); },
        [transform](float v) { transform->SetRotation(v); }, degrees, duration, kAllAxes, false);
}

Tween Tweens::LocalRotate(Transform* transform, float degrees, float duration) {
    if (!transform) return {};
    return Make<float>(
        transform, [transform] { return transform->localRotation(); },
        [transform](float v) { transform->SetLocalRotation(v); }, degrees, duration, kAllAxes, false);
}

Tween Tweens::PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    Tweens* tweens = Current();
    if (!transform || !tweens) return {};
    auto [get, set] = LocalScale(transform);
    auto core = std::make_shared<detail::PunchTweenCore>(get, set, punch, std::max(0.f, duration), vibrato,
                                                         elasticity, false);
    // This core does not pass through Make, so the target is set by hand. The getter and setter
    // hold the raw transform pointer, and this handle is what ties the tween to the transform's
    // lifetime.
    core->target = transform->handle();
    return tweens->Add(std::move(core));
}

Tween Tweens::PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato,
                            float elasticity, bool snapping) {
    Tweens* tweens = Current();
    if (!transform || !tweens) return {};
    auto [get, set] = LocalPosition(transform);
    auto core = std::make_shared<detail::PunchTweenCore>(get, set, punch, std::max(0.f, duration), vibrato,
                                                         elasticity, snapping);
    core->target = transform->handle();
    return tweens->Add(std::move(core));
}

Tween Tweens::ShakePosition(Transform* transform, float duration, float strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    return MakeShake(transform, duration, {strength, strength}, vibrato, randomness, snapping, fadeOut);
}

Tween Tweens::ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    // z is dropped, since the shake moves only x and y: a strength of (3, 1, 9) acts as (3, 1).
    return MakeShake(transform, duration, {strength.x, strength.y}, vibrato, randomness, snapping, fadeOut);
}

Tween Tweens::MakeShake(Transform* transform, float duration, Vector2 strength, int vibrato, float randomness,
                        bool snapping, bool fadeOut) {
    Tweens* tweens = Current();
    if (!transform || !tweens) return {};
    auto [get, set] = LocalPosition(transform);
    auto core =
        std::make_shared<detail::ShakeTweenCore>(get, set, std::max(0.f, duration), strength, vibrato,
                                                 randomness, snapping, fadeOut, tweens->world_.random());
    core->target = transform->handle();
    return tweens->Add(std::move(core));
}

TweenSequence Tweens::Sequence() {
    Tweens* tweens = Current();
    if (!tweens) {
        Log::Error("No tween service in the current world; the sequence was not made.");
        return {};
    }
    // Queued while still empty; the caller fills it through the handle before the next OnAnimate
    // starts it. It does not go through Add, which would return a Tween and not a TweenSequence.
    auto core = std::make_shared<detail::SequenceCore>();
    tweens->pending_.push_back(core);
    return TweenSequence(std::move(core));
}

int Tweens::Kill(const Object* target, bool complete) {
    Tweens* tweens = Current();
    // The null test matters: KillMatching reads a null target as every tween, so a null passed on
    // from here would stop them all.
    return tweens && target ? tweens->KillMatching(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    Tweens* tweens = Current();
    return tweens ? tweens->KillMatching(nullptr, complete) : 0;
}

// Matches are collected first: their callbacks may make or kill tweens.
int Tweens::KillMatching(const Object* target, bool complete) {
    std::vector<std::shared_ptr<TweenCore>> matches;
    for (auto* list : {&active_, &pending_}) {
        for (auto& core : *list) {
            // Nested tweens are in neither state and are passed over; they are stopped through
            // their sequence.
            bool live = core->state == TweenState::Playing || core->state == TweenState::Waiting;
            if (live && (!target || core->Targets(target))) matches.push_back(core);
        }
    }
    // Counts only what this call ended: if the first of two matches kills the second from its
    // OnComplete, the result is 1.
    int killed = 0;
    for (auto& core : matches) {
        if (core->state == TweenState::Done) continue;  // a callback of an earlier match got it
        core->Kill(complete);
        ++killed;
    }
    return killed;
}

// List sizes would count too much. A new sequence with two tweens appended leaves three cores in
// pending_, but only the sequence is waiting, so the result is 1.
size_t Tweens::ActiveCount() const {
    auto live = [](const std::shared_ptr<TweenCore>& c) {
        return c->state == TweenState::Playing || c->state == TweenState::Waiting;
    };
    return static_cast<size_t>(std::count_if(active_.begin(), active_.end(), live) +
                               std::count_if(pending_.begin(), pending_.end(), live));
}

// Tweens made since the last advance join first, so one made in Update moves in this frame. Callbacks
// only add to pending_, which leaves active_ steady while it is walked.
void Tweens::OnAnimate(World& /*world*/, float dt, float unscaledDt) {
    for (auto& core : pending_) {
        if (core->state == TweenState::Done) core->ReleaseCallbacks();  // killed before it started
        if (core->state != TweenState::Waiting) continue;               // nested ones belong to a sequence
        core->state = TweenState::Playing;
        active_.push_back(std::move(core));
    }
    // Drops the emptied pointers of started cores along with the finished and nested ones; a
    // nested core lives on through its sequence.
    pending_.clear();
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore& core = *active_[i];
        // The clock is picked anew each frame, so a later SetUpdate counts from the next step.
        // With dt 0 and unscaledDt 0.016, an unscaled tween is given 0.016 and the others 0.
        core.Advance(core.unscaled ? unscaledDt : dt);
    }
    // A finished core gives up its callbacks here, so a handle still stored somewhere does not
    // keep their captured objects alive. A core that is neither playing nor done leaves the list
    // with its callbacks untouched.
    std::erase_if(active_, [](const std::shared_ptr<TweenCore>& core) {
        if (core->state == TweenState::Playing) return false;
        if (core->state == TweenState::Done) core->ReleaseCallbacks();
        return true;
    });
}

}  // namespace vs
