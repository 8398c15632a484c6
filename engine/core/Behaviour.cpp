/*
 * Behaviour keeps little state of its own: routines, delayed calls and activation changes are
 * passed to its World, with this behaviour as their owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/LayoutStamp.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vs {

// The flag changes before the World is notified, so that the World sees the new state. Setting the
// same value again does nothing.
void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    LayoutStamp::Touch();
    world().NotifyActivation(gameObject());
}

void Behaviour::Update() { world().NoteDefaultHook(*this, World::Hook::Update); }
void Behaviour::FixedUpdate() { world().NoteDefaultHook(*this, World::Hook::FixedUpdate); }
void Behaviour::LateUpdate() { world().NoteDefaultHook(*this, World::Hook::LateUpdate); }

// Tests the object's activity, not `enabled_`, so a disabled behaviour on an active object can
// still start routines.
RoutineId Behaviour::StartRoutine(Routine routine) {
    if (!gameObject()->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + gameObject()->name +
                     "' is inactive!");
        return {};
    }
    return world().routines().Start(handle(), std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { world().routines().Stop(id); }
void Behaviour::StopAllRoutines() { world().routines().StopAll(handle()); }

// A single call has no rate and passes -1 where InvokeRepeating passes its own.
void Behaviour::Invoke(const std::string& name, float delay) { world().ScheduleInvoke(this, name, delay, -1.f); }
void Behaviour::InvokeRepeating(const std::string& name, float delay, float rate) {
    world().ScheduleInvoke(this, name, delay, rate);
}
// A null name stands for all of this behaviour's pending calls.
void Behaviour::CancelInvoke() { world().CancelInvokes(this, nullptr); }
void Behaviour::CancelInvoke(const std::string& name) { world().CancelInvokes(this, &name); }
bool Behaviour::IsInvoking(const std::string& name) const { return world().HasInvoke(this, name); }

}  // namespace vs
