#include "tests/support/FrameDriver.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/World.h"
#include "engine/net/HttpClient.h"

namespace testing_support {

void FrameDriver::Step(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) engine::World::Instance().Step(seconds);
}

void FrameDriver::RunFor(float seconds, float frame) {
    const int frames = static_cast<int>(std::ceil(seconds / frame - 1e-4f));
    Step(frames, frame);
}

bool FrameDriver::RunUntil(const std::function<bool()>& condition, int maxFrames, float frame) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        engine::World::Instance().Step(frame);
    }
    return condition();
}

bool FrameDriver::PumpUntil(const std::function<bool()>& condition, int limitMs, float frame) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine::World::Instance().Step(frame);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool FrameDriver::SettleNetwork(int limitMs, float frame) {
    const bool idle = PumpUntil([] { return engine::HttpClient::Instance().Pending() == 0; }, limitMs, frame);
    engine::World::Instance().Step(frame);
    return idle;
}

}  // namespace testing_support
