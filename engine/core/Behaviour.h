#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace vs {

class Collider2D;
struct Collision2D;

// A component with per-frame hooks, routines and delayed calls by name. The World calls the hooks in the
// frame order: FixedUpdate per physics step, Start once before the first Update, Update, LateUpdate.
// A disabled behaviour gets no Start/Update/FixedUpdate/LateUpdate; its routines keep running (they stop
// when its object is deactivated or destroyed). Contact hooks arrive after the physics step.
class Behaviour : public Component {
public:
    Behaviour() : Component(true) {}
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool started() const { return started_; }

    virtual void Start() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}

    // Starts a timed sequence owned by this behaviour; it runs to its first wait at once. Starting a routine
    // on an inactive object starts nothing and logs a warning, as the routine could never be resumed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls the registered operation `name` of this behaviour after `delay` seconds of game time.
    void Invoke(const std::string& name, float delay);
    void InvokeRepeating(const std::string& name, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

private:
    friend class World;
    // The per-frame hooks. The defaults tell the World that the class has none, so its frame walks can
    // pass the class by; they are private so that an override cannot call them and be taken for one.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();

    bool enabled_ = true;
    bool started_ = false;
};

}  // namespace vs
