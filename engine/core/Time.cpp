/*
 * Static accessors to the current world's TimeState, which is looked up again on each call, so a
 * world must be current before they are used.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace vs {

namespace {
TimeState& T() { return World::Current()->time(); }
}  // namespace

float Time::time() { return T().time; }
float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::unscaledTime() { return T().unscaledTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::timeScale() { return T().timeScale; }
// Negative scales are stored as 0: SetTimeScale(-1) has the same effect as SetTimeScale(0).
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0.f ? 0.f : scale; }
double Time::realtimeSinceStartup() { return T().realtimeSinceStartup; }
int64_t Time::frameCount() { return T().frameCount; }

}  // namespace vs
