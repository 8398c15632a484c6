#pragma once

#include <cstdint>
#include <random>

namespace vs {

// Seeded generator with results that do not depend on the standard library's distributions, so the same
// seed gives the same game on every platform.
class Random final {
public:
    explicit Random(uint32_t seed = 0) : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }
    // The same state: both give the same numbers from here on.
    bool operator==(const Random& other) const { return engine_ == other.engine_; }

    // Uniform float in the closed range [min, max].
    float Range(float min, float max);
    // Uniform integer in the half-open range [min, max); returns min when max <= min.
    int Range(int min, int max);
    float value() { return Range(0.f, 1.f); }

    // The current world's generator (static access for behaviours).
    static float RangeF(float min, float max);
    static int RangeI(int min, int max);

private:
    std::mt19937 engine_;
};

}  // namespace vs
