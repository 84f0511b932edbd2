#pragma once

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Routine.h"

namespace game {

// The enter and exit motion of the profile and the avatar window: in, the body slides from one screen width
// to the left while the window fades to full opacity, both over 0.25 s easing out; out, the body slides one
// width to the right over 0.3 s easing in while, 0.04 s on, the window fades to 0 linearly over 0.2 s. The
// tweens belong to the window that holds this; null parts are skipped. Main thread.
class ProfileSlide {
public:
    static constexpr float kSlideInSeconds = 0.25f;
    static constexpr float kSlideOutSeconds = 0.3f;
    static constexpr float kFadeOutDelay = 0.04f;
    static constexpr float kFadeOutSeconds = 0.2f;

    // The window's width on screen, the design width before it has one.
    static float ScreenWidth(const engine::GameObject& window);

    engine::Routine In(engine::CanvasGroup* group, engine::RectTransform* bg, float width);
    engine::Routine Out(engine::CanvasGroup* group, engine::RectTransform* bg, float width);

private:
    engine::TweenHandle slide_;
    engine::TweenHandle fade_;
};

}  // namespace game
