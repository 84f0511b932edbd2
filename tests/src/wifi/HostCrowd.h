#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/src/wifi/HostWire.h"

namespace game::host_wire {

// Clients that each post one request after another to 127.0.0.1:`port`, a new connection each (as the
// phones do), as fast as they are answered, until Stop. The i-th is sent from from[i % size]; `correct`
// judges each exchange.
class Crowd {
public:
    struct Tally {
        size_t correct = 0;
        size_t busy = 0;                   // answered "503"
        size_t other = 0;                  // anything else, no answer included
        std::vector<double> milliseconds;  // of every exchange, in order
        double Median() const;
    };
    using Check = std::function<bool(const Exchange&)>;

    Crowd(int port, size_t clients, std::vector<std::string> from, std::string target, std::string body,
          Check correct);
    ~Crowd() { Stop(); }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    size_t Exchanges() const { return exchanges_; }
    // Ends every client and answers what they met; an empty tally once stopped.
    Tally Stop();

private:
    std::atomic<bool> stop_{false};
    std::atomic<size_t> exchanges_{0};
    std::mutex mutex_;
    Tally tally_;
    std::vector<std::thread> threads_;
};

}  // namespace game::host_wire
