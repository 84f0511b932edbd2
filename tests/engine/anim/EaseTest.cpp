/*
 * Compares EaseValue with tabulated results for the standard curves and with a triangle wave for
 * Flash, then checks times outside 0 to 1.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/anim/Ease.h"

using engine::Ease;
using engine::EaseValue;

namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    // The ends have to be met within the tolerance too: 2^(10(t - 1)) alone would give InExpo
    // about 0.00098 at t = 0, far more than 2e-6.
    std::array<float, 5> values;  // at t = 0, 0.25, 0.5, 0.75, 1
};

// Values of the standard easing equations, worked out independently of the code under test.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", {0, 0.25f, 0.5f, 0.75f, 1}},
    {Ease::InSine, "InSine", {0, 0.0761205f, 0.2928932f, 0.6173166f, 1}},
    {Ease::OutSine, "OutSine", {0, 0.3826834f, 0.7071068f, 0.9238795f, 1}},
    {Ease::InOutSine, "InOutSine", {0, 0.1464466f, 0.5f, 0.8535534f, 1}},
    {Ease::InQuad, "InQuad", {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {Ease::OutQuad, "OutQuad", {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {Ease::InOutQuad, "InOutQuad", {0, 0.125f, 0.5f, 0.875f, 1}},
    {Ease::OutBack, "OutBack", {0, 0.8174097f, 1.0876975f, 1.0641366f, 1}},
    {Ease::InExpo, "InExpo", {0, 0.0055243f, 0.03125f, 0.1767767f, 1}},
    {Ease::OutExpo, "OutExpo", {0, 0.8232233f, 0.96875f, 0.9944757f, 1}},
    {Ease::InOutExpo, "InOutExpo", {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {Ease::OutBounce, "OutBounce", {0, 0.4726562f, 0.765625f, 0.9726562f, 1}},
};

TEST(EaseTest, StandardCurvesAtFixedPoints) {
    const float ts[] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (const EaseCase& c : kCases) {
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(EaseValue(c.ease, ts[i]), c.values[i], 2e-6f) << c.name << " at t=" << ts[i];
        }
    }
}

// t times the step count is the place on the wave, where odd steps rise and even ones fall. At t =
// 0.75, two steps give 1.5, halfway down at 0.5, and four give 3, a peak of 1.
TEST(EaseTest, FlashIsATriangleWaveOfTheGivenStepCount) {
    const float ts[] = {0, 0.25f, 0.5f, 0.75f, 1};
    const float twoSteps[] = {0, 0.5f, 1, 0.5f, 0};  // up, then down
    const float fourSteps[] = {0, 1, 0, 1, 0};       // two full flashes
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(EaseValue(Ease::Flash, ts[i], 2), twoSteps[i], 1e-6f) << "t=" << ts[i];
        EXPECT_NEAR(EaseValue(Ease::Flash, ts[i], 4), fourSteps[i], 1e-6f) << "t=" << ts[i];
    }
    // With the default parameter (1.70158 steps) the curve rises over the first 1/1.70158 of the time.
    EXPECT_NEAR(EaseValue(Ease::Flash, 0.25f), 0.25f * 1.70158f, 1e-5f);
}

// It is the time that is clamped, not the result, since OutBack rightly passes 1 on its way.
// Unclamped, OutQuad at -1 would give 1 - 2 * 2 = -3.
TEST(EaseTest, TimeOutsideTheUnitRangeIsClamped) {
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, -1), 0);
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutBack, 2), 1);
}

}  // namespace
