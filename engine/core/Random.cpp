#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Random::Seed(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    return Range(Generator(), minInclusive, maxExclusive);
}

int Random::Range(std::mt19937& gen, int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // span is at most 2^32 - 1. Rejecting the top partial block keeps every value equally likely.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    const uint64_t draws = uint64_t{1} << 32;
    const uint64_t limit = draws - draws % span;
    uint64_t r;
    do {
        r = gen();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (!std::isfinite(minInclusive) || !std::isfinite(maxInclusive) || !(maxInclusive > minInclusive)) {
        return minInclusive;
    }
    // In double so that max - min cannot overflow for the widest float ranges.
    double lo = minInclusive;
    double hi = maxInclusive;
    double u = static_cast<double>(Generator()()) / 4294967295.0;
    double v = lo + (hi - lo) * u;
    return std::clamp(static_cast<float>(v), minInclusive, maxInclusive);
}

float Random::Value() { return static_cast<float>(static_cast<double>(Generator()()) / 4294967295.0); }

std::mt19937& Random::Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace engine
