#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The process-wide game random generator (std::mt19937). Main thread. Seeded from std::random_device at
// startup; Seed() makes every later draw reproducible. Range and Value map raw draws themselves rather than
// through std distributions, so a seed gives the same numbers with any standard library.
class Random {
public:
    static void Seed(uint32_t seed);

    // Uniform in [minInclusive, maxExclusive); answers minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // The same from a generator of the caller's (one owned by another thread).
    static int Range(std::mt19937& gen, int minInclusive, int maxExclusive);

    // Uniform in [minInclusive, maxInclusive]; answers minInclusive when max <= min or either is not finite.
    static float Range(float minInclusive, float maxInclusive);

    // Uniform in [0, 1], both ends included.
    static float Value();

    // The same engine, for std distributions.
    static std::mt19937& Generator();
};

}  // namespace engine
