#pragma once

namespace vs {

class World;

// A subsystem the World drives at fixed points of its frame (physics, input, tweens, audio, rendering).
// Owned by the World; services are called in the order they were added.
class WorldService {
public:
    virtual ~WorldService() = default;
    // Frame step 2: fill this frame's input.
    virtual void OnInput(World&) {}
    // Frame step 4, once per fixed step, after every FixedUpdate.
    virtual void OnFixedStep(World&, float /*fixedDeltaTime*/) {}
    // Frame step 7: animation on game time (dt) and real time (unscaledDt).
    virtual void OnAnimate(World&, float /*dt*/, float /*unscaledDt*/) {}
    // Frame step 10, before the deferred destroys land (objects marked for destroy are still readable).
    virtual void OnEndOfFrame(World&) {}
    // Frame step 11.
    virtual void OnRender(World&) {}
    // Called when a scene has been unloaded and before the next one is built.
    virtual void OnSceneUnloaded(World&) {}
    // In the child of a fork() made between frames: only the forking thread goes on there, so a service
    // with threads of its own starts them again.
    virtual void OnForkedChild(World&) {}
};

}  // namespace vs
