/*
 * Checks a queue built on two lists, where producers append to one while a single consumer reads
 * the other. switchAndGet hands over the filled list by reference and turns producers to its
 * partner, so a taken list stays valid only until a later switch reuses it. The last test puts
 * this under load from eight threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "src/ar/lan/SwitchQueue.h"

namespace game {
namespace {

TEST(SwitchQueueTest, ASwitchOnAnEmptyQueueGivesAnEmptyListAndMakesTheOtherCurrent) {
    SwitchQueue<int> queue;
    std::vector<int>& first = queue.switchAndGet();
    EXPECT_TRUE(first.empty());
    queue.enQueue(5);
    EXPECT_EQ(queue.size(), 1u);
    std::vector<int>& second = queue.switchAndGet();
    EXPECT_NE(&second, &first) << "producers moved to the other list";
    EXPECT_EQ(second, std::vector<int>{5});
    EXPECT_EQ(queue.size(), 0u);
    // The third switch comes round to the first list again, which shows that there are just two in
    // turn.
    EXPECT_EQ(&queue.switchAndGet(), &first);
}

TEST(SwitchQueueTest, ItemsAddedWhileTheConsumerReadsComeWithTheNextSwitch) {
    SwitchQueue<int> queue;
    queue.enQueue(1);
    queue.enQueue(2);
    const std::vector<int>& taken = queue.switchAndGet();
    queue.enQueue(3);  // while the consumer still reads `taken`
    EXPECT_EQ(taken, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.switchAndGet(), std::vector<int>{3});
    // This switch returns the list that held 1 and 2; they would show up here again if it had not
    // been cleared.
    EXPECT_TRUE(queue.switchAndGet().empty()) << "a taken list is emptied before producers use it again";
    queue.enQueue(4);
    queue.init();
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_TRUE(queue.switchAndGet().empty());
}

// Each producer's items keep their order; none is lost or taken twice.
TEST(SwitchQueueTest, EightProducersAndOneConsumerLoseAndDoubleNothing) {
    constexpr int kProducers = 8;
    constexpr int kItems = 20000;
    SwitchQueue<int64_t> queue;
    std::atomic<int> running{kProducers};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            // The producer goes in the upper 32 bits and its running number in the lower: item 7
            // of producer 3 is 3 * 2^32 + 7.
            for (int i = 0; i < kItems; ++i) queue.enQueue(int64_t{p} << 32 | i);
            --running;
        });
    }
    std::vector<int> next(kProducers, 0);
    int64_t total = 0, misplaced = 0;
    const auto consume = [&] {
        for (int64_t item : queue.switchAndGet()) {
            const auto p = static_cast<size_t>(item >> 32);
            if (p >= next.size() || (item & 0xFFFFFFFF) != next[p]) ++misplaced;
            // Resumes after the item just seen, so one gap counts as one misplaced item and not as
            // thousands.
            if (p < next.size()) next[p] = static_cast<int>(item & 0xFFFFFFFF) + 1;
            ++total;
        }
    };
    while (running > 0) {
        (void)queue.size();  // the lock-free hint, read while producers append
        consume();
    }
    for (auto& t : producers) t.join();
    // Items may have arrived after the loop's last switch. The second call reads the other list
    // too, where anything left over would push the total past 160000.
    consume();
    consume();
    EXPECT_EQ(total, int64_t{kProducers} * kItems);
    EXPECT_EQ(misplaced, 0);
    for (int n : next) EXPECT_EQ(n, kItems);
}

}  // namespace
}  // namespace game
