/*
 * Turns a clamped time fraction into a progress value by picking one formula per ease kind. The
 * bounce and flash curves are piecewise and have their own helpers, which rely on the clamping
 * done by EaseValue.
 */
#include "engine/anim/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

// Four parabolas with the same steepness. Each later branch shifts t to the middle of its arc and
// adds the height of its lowest point: t = 0.5 becomes about -0.045, giving 0.0156 + 0.75 =
// 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A triangle wave: odd steps rise 0 -> 1, even steps fall 1 -> 0; `steps` of them over the duration.
float Flash(float t, float steps) {
    if (!(steps > 0)) return t;
    const float stepLength = 1.0f / steps;
    // Rounding up puts a boundary in the step that ends there: with 2 steps, t = 0.5 is the top of
    // step 1 (value 1) and t = 1 the bottom of step 2 (value 0). The minimum of 1 covers t = 0.
    const int index = Mathf::Max(1, static_cast<int>(std::ceil(t * steps)));
    const float local = (t - stepLength * static_cast<float>(index - 1)) / stepLength;
    return index % 2 == 1 ? local : 1.0f - local;
}

}  // namespace

float EaseValue(Ease ease, float t, float overshoot) {
    t = Mathf::Clamp01(t);
    constexpr float halfPi = Mathf::PI / 2;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * halfPi);
        case Ease::OutSine:
            return std::sin(t * halfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InBack:
            // Dips below 0 first: with the default overshoot, t = 0.5 gives about -0.088.
            return t * t * ((overshoot + 1.0f) * t - overshoot);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
        }
        case Ease::InExpo:
            // The power is still about 0.001 at t = 0, so the exact start is returned separately.
            return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f || t == 1.0f) return t;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::Flash:
            return Flash(t, overshoot);
    }
    return t;
}

}  // namespace engine
