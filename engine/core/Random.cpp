#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace vs {

float Random::Range(float min, float max) {
    // 24 random bits over 2^24 - 1 steps reach both ends of the range exactly.
    uint32_t bits = engine_() >> 8;
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
    return min + (max - min) * t;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection sampling keeps it unbiased.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do {
        r = engine_();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::RangeF(float min, float max) { return World::Current()->random().Range(min, max); }
int Random::RangeI(int min, int max) { return World::Current()->random().Range(min, max); }

}  // namespace vs
