#pragma once
// Seedable random numbers for game code: one generator, seeded from --seed (or the clock).
// Headless runs with the same seed draw the same numbers.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // Reseeds the generator.
    static void InitState(uint32_t seed) { Gen().seed(seed); }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Gen());
    }
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Gen());
    }
    // Float in [0, 1].
    static float value() { return Range(0.0f, 1.0f); }

private:
    static std::mt19937& Gen() {
        static std::mt19937 gen(12345u);
        return gen;
    }
};

}  // namespace engine
