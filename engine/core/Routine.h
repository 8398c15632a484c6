#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace vs {

enum class WaitKind { None, NextFrame, GameTime, RealTime, Until };

// A timed sequence: a coroutine that belongs to a Behaviour (see Behaviour::StartRoutine). Write it as a
// member function returning Routine and use co_await NextFrame{}, WaitForSeconds{t},
// WaitForSecondsRealtime{t} or WaitUntil{pred}. A Routine that was never started is destroyed unrun.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;
        std::function<bool()> predicate;
        int64_t suspendedFrame = -1;
        bool done = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// Identifies a started routine; tests true while it runs.
struct RoutineId {
    uint64_t value = 0;
    bool operator==(const RoutineId&) const = default;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    float seconds = 0.f;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::WaitAwaiter {
    NextFrame() : WaitAwaiter{WaitKind::NextFrame} {}
};
struct WaitForSeconds : detail::WaitAwaiter {
    explicit WaitForSeconds(float s) : WaitAwaiter{WaitKind::GameTime, s} {}
};
struct WaitForSecondsRealtime : detail::WaitAwaiter {
    explicit WaitForSecondsRealtime(float s) : WaitAwaiter{WaitKind::RealTime, s} {}
};
// Checked once per frame after Update; resumes on the first frame the predicate holds.
struct WaitUntil : detail::WaitAwaiter {
    explicit WaitUntil(std::function<bool()> p) : WaitAwaiter{WaitKind::Until, 0.f, std::move(p)} {}
};

class World;

// Runs the routines of one World. Owned by the World. Routines are resumed in start order.
class RoutineScheduler final {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait at once, then keeps it until it ends or its owner goes.
    RoutineId Start(ObjectHandle owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(ObjectHandle owner);
    bool IsRunning(RoutineId id) const;
    size_t Count() const;

    // Frame step 6: next-frame and until-waits, then expired timed waits.
    void Resume();

private:
    struct Entry {
        uint64_t id;
        ObjectHandle owner;
        Routine::Handle handle;
        bool cancelled = false;
    };
    bool Ready(const Entry& e, bool timedPass) const;
    void Step(size_t index);
    void Sweep();

    World& world_;
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int running_ = 0;  // nesting depth of resumes; frames are destroyed only when it is 0
};

}  // namespace vs
