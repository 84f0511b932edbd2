/*
 * Keeps a number of client threads posting the same request without pause and sums up how they
 * were answered. Each thread counts into a tally of its own and adds it to the shared one under
 * the mutex once the stop flag ends its loop.
 */
#include "tests/src/wifi/HostCrowd.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace game::host_wire {

double Crowd::Tally::Median() const {
    if (milliseconds.empty()) return 0;
    // A copy is reordered, so the record itself keeps its order; of four times the one at index 2
    // is taken, the upper middle.
    std::vector<double> sorted = milliseconds;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    return sorted[sorted.size() / 2];
}

Crowd::Crowd(int port, size_t clients, std::vector<std::string> from, std::string target, std::string body,
             Check correct) {
    for (size_t i = 0; i < clients; ++i) {
        threads_.emplace_back([this, port, address = from[i % from.size()], target, body, correct] {
            Tally own;
            while (!stop_) {
                const auto start = std::chrono::steady_clock::now();
                const Exchange exchange = Post(port, target, body, "127.0.0.1", address);
                own.milliseconds.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count());
                if (correct(exchange))
                    ++own.correct;
                else if (exchange.Status() == 503)
                    ++own.busy;
                else
                    ++own.other;
                ++exchanges_;
            }
            std::lock_guard lock(mutex_);
            tally_.correct += own.correct;
            tally_.busy += own.busy;
            tally_.other += own.other;
            tally_.milliseconds.insert(tally_.milliseconds.end(), own.milliseconds.begin(),
                                       own.milliseconds.end());
        });
    }
}

Crowd::Tally Crowd::Stop() {
    // A request under way is still finished and counted, so the join can last as long as one Post.
    stop_ = true;
    for (auto& thread : threads_) thread.join();
    threads_.clear();
    return std::exchange(tally_, Tally());
}

}  // namespace game::host_wire
