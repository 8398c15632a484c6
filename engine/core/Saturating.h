#pragma once

#include <cmath>
#include <limits>

namespace vs {

// Coin balances and score sums stop at the ends of the int range instead of wrapping: signed overflow is
// undefined behaviour, and a wrapped balance would be saved as a large negative number.
inline int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

inline int SaturatingSubtract(int a, int b) {
    int difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// Rounds half to even, like std::nearbyint in the default rounding mode, and clamps to the int range: a float
// beyond it (or NaN, which gives 0) cannot be converted without undefined behaviour.
inline int SaturatingRound(float value) {
    if (std::isnan(value)) return 0;
    const float rounded = std::nearbyint(value);
    // 2^31 is exactly representable; every float below it converts safely.
    if (rounded >= 2147483648.f) return std::numeric_limits<int>::max();
    if (rounded < -2147483648.f) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

}  // namespace vs
