#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <memory_resource>

#include "src/ar/lan/KcpRing.h"
#include "tests/src/ar/lan/KcpTestSupport.h"

namespace game {
namespace {

// Counts the living copies, so a slot left constructed or destroyed twice shows.
struct Tracked {
    static inline int alive = 0;
    int value;
    explicit Tracked(int v) : value(v) { ++alive; }
    Tracked(Tracked&& other) noexcept : value(other.value) { ++alive; }
    Tracked(const Tracked&) = delete;
    ~Tracked() { --alive; }
};

// Rows of pushes and pops that wrap the ring around and grow it while it is wrapped, checked against a deque.
TEST(KcpRingTest, KeepsTheOrderAcrossWrapsAndGrowthAndLetsABigArrayGoWhenEmpty) {
    struct Step {
        int pushes;
        int pops;
    };
    const std::vector<Step> steps[] = {
        {{10, 0}, {0, 10}},                      // fill and drain within the first array
        {{12, 8}, {10, 0}, {5, 15}},             // wrapped, then grown while wrapped
        {{300, 250}, {200, 0}, {0, 250}},        // past kKeptRoom, then emptied
        {{16, 16}, {16, 1}, {40, 20}, {0, 35}},  // full at the wrap point, grown twice
    };
    for (size_t row = 0; row < std::size(steps); ++row) {
        SCOPED_TRACE(row);
        kcp_testing::CountingResource memory;
        {
            KcpRing<Tracked> ring(&memory);
            std::deque<int> expected;
            int next = 0;
            for (const Step& step : steps[row]) {
                for (int i = 0; i < step.pushes; ++i, ++next) {
                    EXPECT_EQ(ring.emplace_back(next).value, next);
                    expected.push_back(next);
                }
                for (int i = 0; i < step.pops; ++i) {
                    ASSERT_EQ(ring.front().value, expected.front());
                    ring.pop_front();
                    expected.pop_front();
                }
                ASSERT_EQ(ring.size(), expected.size());
                EXPECT_EQ(Tracked::alive, static_cast<int>(expected.size()));
                for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(ring[i].value, expected[i]);
                size_t walked = 0;
                for (const Tracked& t : ring) ASSERT_EQ(t.value, expected[walked++]);
                EXPECT_EQ(walked, expected.size());
            }
            if (ring.empty()) {
                EXPECT_LE(memory.held, KcpRing<Tracked>::kKeptRoom * sizeof(Tracked))
                    << "an emptied ring keeps no more than kKeptRoom slots";
            }
        }
        EXPECT_EQ(Tracked::alive, 0);
        EXPECT_EQ(memory.held, 0u);
    }
}

}  // namespace
}  // namespace game
