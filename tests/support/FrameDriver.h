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
};

}  // namespace testing_support
