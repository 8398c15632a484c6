#pragma once

#include <cstdint>

namespace vs {

// The clock of one World. Game code reads it through the static accessors of Time (the current world's).
struct TimeState {
    float time = 0.f;               // game time at the start of this frame (fixed time inside FixedUpdate)
    float deltaTime = 0.f;          // scaled frame duration (fixedDeltaTime inside FixedUpdate)
    float unscaledDeltaTime = 0.f;  // real frame duration, capped at 1/3 s
    float unscaledTime = 0.f;
    float fixedDeltaTime = 0.02f;
    float fixedTime = 0.f;
    float timeScale = 1.f;
    double realtimeSinceStartup = 0.0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    float frameTime = 0.f;       // game time of the frame, kept while fixed steps move `time`
    float frameDeltaTime = 0.f;
};

class Time final {
public:
    static float time();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are clamped to 0
    static double realtimeSinceStartup();
    static int64_t frameCount();
};

}  // namespace vs
