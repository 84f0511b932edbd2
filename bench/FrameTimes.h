#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/FrameDriver.h"

namespace bench_support {

// Main-thread CPU and wall time of every frame a benchmark drives, in microseconds, from the frame driver's
// timer while it lives.
class FrameTimes {
public:
    FrameTimes() {
        testing_support::FrameDriver::SetFrameTimer([this](double cpuSeconds, double wallSeconds) {
            cpu_.push_back(cpuSeconds * 1e6);
            wall_.push_back(wallSeconds * 1e6);
            if (logged_.exchange(false)) marked_.push_back(cpuSeconds * 1e6);
        });
    }
    ~FrameTimes() {
        testing_support::FrameDriver::SetFrameTimer({});
        if (sink_ >= 0) engine::Log::RemoveSink(sink_);
    }
    FrameTimes(const FrameTimes&) = delete;
    FrameTimes& operator=(const FrameTimes&) = delete;

    // Picks out the frames that log a line holding `text` (a path's moment of note, such as a level's last
    // frame); Report gives the worst of their CPU as `counter`.
    void MarkFramesLogging(std::string text, std::string counter) {
        counter_ = std::move(counter);
        sink_ = engine::Log::AddSink([this, text = std::move(text)](const engine::LogLine& line) {
            if (line.text.find(text) != std::string::npos) logged_ = true;
        });
    }

    size_t Frames() const { return cpu_.size(); }
    // Wall seconds of the frames from `first` on: an iteration's own time.
    double WallSecondsSince(size_t first) const {
        return std::accumulate(wall_.begin() + static_cast<long>(first), wall_.end(), 0.0) * 1e-6;
    }

    // Frames per iteration, the median, the 99th percentile and the worst frame's CPU, the 99th percentile
    // and the worst frame's wall time.
    void Report(benchmark::State& state) const {
        if (cpu_.empty()) return;
        state.counters["frames"] = static_cast<double>(cpu_.size()) / static_cast<double>(state.iterations());
        state.counters["cpu_median_us"] = Percentile(cpu_, 0.5);
        state.counters["cpu_p99_us"] = Percentile(cpu_, 0.99);
        state.counters["cpu_max_us"] = *std::max_element(cpu_.begin(), cpu_.end());
        state.counters["wall_p99_us"] = Percentile(wall_, 0.99);
        state.counters["wall_max_us"] = *std::max_element(wall_.begin(), wall_.end());
        if (!marked_.empty()) state.counters[counter_] = *std::max_element(marked_.begin(), marked_.end());
    }

private:
    static double Percentile(std::vector<double> values, double p) {
        std::sort(values.begin(), values.end());
        return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
    }

    std::vector<double> cpu_, wall_, marked_;
    std::atomic<bool> logged_ = false;  // set by the log's sink, on whichever thread logs
    std::string counter_;
    int sink_ = -1;
};

}  // namespace bench_support
