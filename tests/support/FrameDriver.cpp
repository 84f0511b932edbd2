/*
 * Every stepping method ends in StepOne, which advances the engine's world by one frame and, when
 * a frame timer is set, measures it. RunUntil is bounded by frames and PumpUntil by real time;
 * SettleNetwork is a PumpUntil on the HTTP client's pending count.
 */
#include "tests/support/FrameDriver.h"

#include <time.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include "engine/core/World.h"
#include "engine/net/HttpClient.h"

namespace testing_support {

namespace {

FrameDriver::FrameTimer& Timer() {
    static FrameDriver::FrameTimer timer;
    return timer;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

void FrameDriver::SetFrameTimer(FrameTimer timer) { Timer() = std::move(timer); }

void FrameDriver::StepOne(float seconds) {
    if (!Timer()) {
        engine::World::Instance().Step(seconds);
        return;
    }
    // CPU time is this thread's alone, so work on network threads is not in it; a frame that
    // sleeps shows more wall than CPU time.
    const double cpu = ThreadCpuSeconds();
    const auto wall = std::chrono::steady_clock::now();
    engine::World::Instance().Step(seconds);
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    Timer()(ThreadCpuSeconds() - cpu, wallSeconds);
}

void FrameDriver::Step(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) StepOne(seconds);
}

void FrameDriver::RunFor(float seconds, float frame) {
    // The small subtraction keeps rounding in the division from adding a frame: a quotient of
    // 60.00001 gives 60, while 2.4 still gives 3.
    const int frames = static_cast<int>(std::ceil(seconds / frame - 1e-4f));
    Step(frames, frame);
}

bool FrameDriver::RunUntil(const std::function<bool()>& condition, int maxFrames, float frame) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        StepOne(frame);
    }
    return condition();
}

bool FrameDriver::PumpUntil(const std::function<bool()>& condition, int limitMs, float frame) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    // The condition is tested before the deadline, so one that holds counts even when the time is
    // up.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        StepOne(frame);
        // Gives other threads real time to progress; game time still moves by `frame` per step.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool FrameDriver::SettleNetwork(int limitMs, float frame) {
    const bool idle = PumpUntil([] { return engine::HttpClient::Instance().Pending() == 0; }, limitMs, frame);
    StepOne(frame);
    return idle;
}

}  // namespace testing_support
