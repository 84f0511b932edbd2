#include "tests/support/FrameDriver.h"

#include <cmath>

#include "engine/core/World.h"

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

}  // namespace testing_support
