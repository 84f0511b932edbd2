/*
 * Checks the engine's random helpers: seeding, integer and float ranges, and the unit value. The
 * tests share one generator, which Random::Seed restarts, so those whose outcome hangs on the
 * drawn numbers seed it first. Integer ranges leave the upper bound out, float ranges may reach
 * it, and an empty or inverted range answers its lower bound.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

// Interleaves three kinds of draw, 150 numbers in all, so one comparison covers the whole mixed
// sequence.
std::vector<double> MixedDraws() {
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(Random::Range(0, 1000));
        out.push_back(Random::Range(-2.0f, 2.0f));
        out.push_back(Random::Value());
    }
    return out;
}

TEST(RandomTest, SameSeedGivesSameSequence) {
    Random::Seed(12345);
    const std::vector<double> first = MixedDraws();
    Random::Seed(12345);
    EXPECT_EQ(MixedDraws(), first);
    Random::Seed(54321);
    EXPECT_NE(MixedDraws(), first);

    // Generator() is the seeded engine itself.
    Random::Seed(7);
    std::mt19937 reference(7);
    EXPECT_EQ(Random::Generator()(), reference());
}

TEST(RandomTest, IntRangeStaysInBoundsAndReachesEveryValue) {
    struct Case {
        int min, max;
    };
    // The upper bound is excluded: {0, 3} yields 0, 1 and 2, and {0, 1} just 0. The last two pairs
    // sit at the ends of int, where careless arithmetic on the bounds would overflow.
    const Case cases[] = {{0, 3}, {-5, 5}, {0, 1}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}};
    Random::Seed(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // The set must hold each possible value: {-5, 5} gives 10. Subtracting as long long keeps
        // the difference from overflowing int.
        EXPECT_EQ(seen.size(), static_cast<size_t>(static_cast<long long>(c.max) - c.min));
    }
    // The full int span must not overflow.
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(RandomTest, EmptyOrInvertedRangesAnswerMin) {
    const int intCases[][2] = {{5, 5}, {7, 3}, {0, INT_MIN}, {INT_MAX, INT_MAX}};
    for (const auto& c : intCases) EXPECT_EQ(Random::Range(c[0], c[1]), c[0]) << c[0] << ", " << c[1];
    // Comparisons with NAN are false, so that pair falls back to 1.0; an infinite lower bound
    // comes back unchanged.
    const float floatCases[][2] = {{2.0f, 2.0f}, {3.0f, 1.0f}, {1.0f, NAN}, {-INFINITY, 1.0f}};
    for (const auto& c : floatCases) EXPECT_EQ(Random::Range(c[0], c[1]), c[0]) << c[0] << ", " << c[1];
}

TEST(RandomTest, FloatRangeAndValueStayInclusive) {
    struct Case {
        float min, max;
    };
    const Case cases[] = {{1.5f, 2.5f}, {-1.0f, 0.0f}, {0.0f, FLT_MIN}, {-FLT_MAX, FLT_MAX}};
    Random::Seed(99);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
        float lo = c.max;
        float hi = c.min;
        for (int i = 0; i < 2000; ++i) {
            float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Spread over the range, not stuck at one end.
        EXPECT_LT(lo, c.min + (c.max / 2 - c.min / 2) * 0.2f);
        // Halving before subtracting keeps the span from -FLT_MAX to FLT_MAX finite. The margin is
        // a tenth of the range: for 1.5 to 2.5 the highest draw must pass 2.4.
        EXPECT_GT(hi, c.max - (c.max / 2 - c.min / 2) * 0.2f);
    }
    double sum = 0;
    for (int i = 0; i < 4000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    // The mean of 4000 even draws scatters by roughly 0.005, so 0.05 leaves ample room.
    EXPECT_NEAR(sum / 4000, 0.5, 0.05);
}

}  // namespace
}  // namespace engine
