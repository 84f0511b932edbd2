#pragma once

// Two KCP engines over a seeded in-memory link on a virtual clock: the soak tests and the benchmarks share
// it. Header-only so the benchmarks can use it without the test suite.

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "src/ar/lan/KCP.h"

namespace kcp_sim {

// One direction of a datagram link: each datagram is lost with `loss`, else delivered after a delay drawn
// in [minDelayMs, maxDelayMs] (so datagrams overtake each other), and once more, with its own delay, with
// `duplicate`.
class SimulatedLink {
public:
    struct Shape {
        double loss = 0;
        double duplicate = 0;
        uint32_t minDelayMs = 0;
        uint32_t maxDelayMs = 0;
    };

    SimulatedLink(uint32_t seed, Shape shape) : random_(seed), shape_(shape) {}

    // False when the datagram is lost.
    bool Send(uint64_t now, std::span<const uint8_t> datagram) {
        ++sent_;
        if (Chance(shape_.loss)) return false;
        Schedule(now, datagram);
        if (Chance(shape_.duplicate)) Schedule(now, datagram);
        return true;
    }

    // Hands every datagram due by `now` to `receive`, earliest first.
    void Deliver(uint64_t now, const std::function<void(std::span<const uint8_t>)>& receive) {
        while (!inFlight_.empty() && inFlight_.begin()->first.first <= now) {
            const std::vector<uint8_t> datagram = std::move(inFlight_.begin()->second);
            inFlight_.erase(inFlight_.begin());
            receive(datagram);
        }
    }

    uint64_t sent() const { return sent_; }

private:
    bool Chance(double p) { return p > 0 && std::uniform_real_distribution<double>(0, 1)(random_) < p; }

    void Schedule(uint64_t now, std::span<const uint8_t> datagram) {
        const uint32_t delay =
            std::uniform_int_distribution<uint32_t>(shape_.minDelayMs, shape_.maxDelayMs)(random_);
        inFlight_.emplace(std::make_pair(now + delay, order_++),
                          std::vector<uint8_t>(datagram.begin(), datagram.end()));
    }

    std::mt19937 random_;
    Shape shape_;
    std::map<std::pair<uint64_t, uint64_t>, std::vector<uint8_t>> inFlight_;  // (due, order) -> datagram
    uint64_t order_ = 0;
    uint64_t sent_ = 0;
};

// Engines `a` and `b`, conversation `conv`, each direction its own link; the engines see the virtual time
// plus `clockBase` in their 32-bit clock, so a test can start them just before the clock wraps. A tap sees
// every datagram an engine sends, and whether the link lost it.
class KcpPair {
public:
    using Configure = std::function<void(game::KCP&)>;
    using Tap = std::function<void(bool fromA, std::span<const uint8_t> datagram, bool lost)>;

    KcpPair(uint32_t seed, SimulatedLink::Shape shape, const Configure& configure, uint32_t clockBase = 0,
            uint32_t conv = 0x11223344)
        : clockBase_(clockBase),
          aToB_(seed * 2 + 1, shape),
          bToA_(seed * 2 + 2, shape),
          a_(conv,
             [this](std::span<const uint8_t> d) {
                 const bool lost = !aToB_.Send(now_, d);
                 if (tap_) tap_(true, d, lost);
             }),
          b_(conv, [this](std::span<const uint8_t> d) {
              const bool lost = !bToA_.Send(now_, d);
              if (tap_) tap_(false, d, lost);
          }) {
        if (configure) {
            configure(a_);
            configure(b_);
        }
    }

    game::KCP& a() { return a_; }
    game::KCP& b() { return b_; }
    void SetTap(Tap tap) { tap_ = std::move(tap); }

    // One millisecond: deliveries due, then both engines updated.
    void Step() {
        ++now_;
        aToB_.Deliver(now_, [this](std::span<const uint8_t> d) { b_.Input(d); });
        bToA_.Deliver(now_, [this](std::span<const uint8_t> d) { a_.Input(d); });
        a_.Update(Clock());
        b_.Update(Clock());
    }

    uint64_t now() const { return now_; }
    uint32_t Clock() const { return static_cast<uint32_t>(clockBase_ + now_); }
    uint64_t DatagramsSent() const { return aToB_.sent() + bToA_.sent(); }

private:
    uint32_t clockBase_;
    uint64_t now_ = 0;
    SimulatedLink aToB_;
    SimulatedLink bToA_;
    Tap tap_;
    game::KCP a_;  // after the links: destroyed before them
    game::KCP b_;
};

}  // namespace kcp_sim
