#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/World.h"

namespace vs {

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    const TimeState& t = World::Current()->time();
    p.wait = kind;
    p.predicate = std::move(predicate);
    p.suspendedFrame = t.frameCount;
    if (kind == WaitKind::GameTime) p.until = static_cast<double>(t.frameTime) + seconds;
    if (kind == WaitKind::RealTime) p.until = t.realtimeSinceStartup + seconds;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(ObjectHandle owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint64_t id = nextId_++;
    entries_.push_back({id, owner, h});
    Step(entries_.size() - 1);
    Sweep();
    return {IsRunning({id}) ? id : 0};
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_) {
        if (e.id == id.value) e.cancelled = true;
    }
    Sweep();
}

void RoutineScheduler::StopAll(ObjectHandle owner) {
    for (auto& e : entries_) {
        if (e.owner == owner) e.cancelled = true;
    }
    Sweep();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    if (id.value == 0) return false;
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.id == id.value && !e.cancelled && !e.handle.promise().done;
    });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        return !e.cancelled && !e.handle.promise().done;
    }));
}

// Frame times are summed in single precision, so six frames of 1/60 s can fall a hair short of 0.1 s;
// without this slack such a wait would take a seventh frame.
constexpr double kWaitSlack = 1e-5;

bool RoutineScheduler::Ready(const Entry& e, bool timedPass) const {
    const auto& p = e.handle.promise();
    const TimeState& t = world_.time();
    if (e.cancelled || p.done || p.suspendedFrame >= t.frameCount) return false;
    switch (p.wait) {
        case WaitKind::NextFrame: return !timedPass;
        case WaitKind::Until: return !timedPass && (!p.predicate || p.predicate());
        case WaitKind::GameTime: return timedPass && static_cast<double>(t.frameTime) + kWaitSlack >= p.until;
        case WaitKind::RealTime: return timedPass && t.realtimeSinceStartup + kWaitSlack >= p.until;
        case WaitKind::None: return false;
    }
    return false;
}

void RoutineScheduler::Step(size_t index) {
    // The owner may have been destroyed since the routine suspended: then it ends unrun.
    if (!ObjectRegistry::Get(entries_[index].owner)) {
        entries_[index].cancelled = true;
        return;
    }
    Routine::Handle h = entries_[index].handle;
    ++running_;
    h.resume();  // may start or stop other routines; entries_ can grow, so re-index afterwards
    --running_;
}

void RoutineScheduler::Resume() {
    for (bool timedPass : {false, true}) {
        size_t count = entries_.size();
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            if (Ready(entries_[i], timedPass)) Step(i);
        }
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (running_ > 0) return;  // a frame may be on the stack; finish later
    auto keep = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->cancelled || it->handle.promise().done) {
            it->handle.destroy();
        } else {
            *keep++ = *it;
        }
    }
    entries_.erase(keep, entries_.end());
}

}  // namespace vs
