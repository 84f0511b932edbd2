#pragma once

#include <functional>

namespace testing_support {

// Steps the engine frame by frame with a fixed frame length, as the real loop would at 60 frames a second.
class FrameDriver {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    static void Step(int frames = 1, float seconds = kFrame);
    // Frames until `seconds` of real time have passed.
    static void RunFor(float seconds, float frame = kFrame);
    // Steps until the condition holds, at most `maxFrames`; answers whether it held.
    static bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600, float frame = kFrame);
    // For work on other threads (network): steps frames while real time passes, until the condition holds or
    // `limitMs` of real time ran out; answers whether it held.
    static bool PumpUntil(const std::function<bool()>& condition, int limitMs = 15000, float frame = kFrame);
    // Pumps until the HTTP client has no request whose callback has not run, then steps one frame more:
    // every request sent so far has reached its server and its answer has been heard. What must not happen
    // on the network is checked after this, not after a fixed wait. False when `limitMs` ran out first.
    static bool SettleNetwork(int limitMs = 5000, float frame = kFrame);

    // Called after every frame the driver steps with the seconds of main-thread CPU and of wall time that
    // frame took; benchmarks time a played level with it. An empty function removes it.
    using FrameTimer = std::function<void(double cpuSeconds, double wallSeconds)>;
    static void SetFrameTimer(FrameTimer timer);

private:
    static void StepOne(float seconds);
};

}  // namespace testing_support
