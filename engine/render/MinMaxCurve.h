#pragma once

#include "engine/content/FieldCodec.h"
#include "engine/core/Random.h"

namespace vs {

// A particle setting that is either one constant or a uniform random pick between two constants.
// For a constant, constantMin == constantMax == the value, so `constantMax` is always the largest value
// the setting can take (what code that waits for the last particle needs).
struct MinMaxCurve {
    enum class Mode { Constant, TwoConstants };

    Mode mode = Mode::Constant;
    float constantMin = 0.f;
    float constantMax = 0.f;

    MinMaxCurve() = default;
    MinMaxCurve(float constant)
        : constantMin(constant), constantMax(constant) {}  // NOLINT: reads like a float
    MinMaxCurve(float min, float max) : mode(Mode::TwoConstants), constantMin(min), constantMax(max) {}

    float constant() const { return constantMax; }
    float Evaluate(Random& random) const {
        return mode == Mode::Constant ? constantMax : random.Range(constantMin, constantMax);
    }
};

// Scene files write a number (constant) or [min, max] (random between two constants).
template <>
struct FieldCodec<MinMaxCurve> {
    static bool Read(const nlohmann::json& j, MinMaxCurve& out, LoadContext& ctx);
};

}  // namespace vs
