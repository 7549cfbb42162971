#pragma once
#include <cstdint>
#include <random>

namespace eng {

// One seeded stream for the whole game, so a seed replays a game exactly.
class Random {
public:
    static void InitState(std::uint64_t seed) { rng_.seed(seed); }
    // Integer in [min, maxExclusive); min when maxExclusive <= min.
    static int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        std::uniform_int_distribution<int> d(min, maxExclusive - 1);
        return d(rng_);
    }
    // Float in [min, max] (inclusive, as the engine's float range is).
    static float Range(float min, float max) {
        if (max <= min) return min;
        std::uniform_real_distribution<float> d(min, max);
        return d(rng_);
    }
    static float value() { return Range(0.f, 1.f); }

private:
    static inline std::mt19937_64 rng_{1};
};

}  // namespace eng
