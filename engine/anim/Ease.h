#pragma once

namespace engine {

// Easing curves of the standard easing equations, mapping a time fraction 0..1 to a progress value that
// starts at 0 and ends at 1 (OutBack overshoots above 1 on the way; Flash ends at 0 or 1 depending on the
// flash count).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InBack,
    OutBack,
    InExpo,
    OutExpo,
    InOutExpo,
    OutBounce,
    Flash,
};

// The overshoot of the Back eases; for Flash the same parameter is the number of half-flashes (rises and
// falls) over the whole duration.
inline constexpr float kDefaultOvershoot = 1.70158f;

// `t` is clamped to 0..1.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine
