#pragma once

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/shell/windows/GatedWindow.h"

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

// A gated window that enters and leaves with the ProfileSlide of its body "Bg" (a missing body is logged as a
// template fault; the window then only fades). Derived windows that override a step call this one's.
class ProfileSlideWindow : public GatedWindow {
public:
    void Awake() override;

protected:
    engine::Routine EnterAnimatoion() override;
    engine::Routine ExitAnimatoion() override;

private:
    engine::Handle<engine::RectTransform> bg_;
    ProfileSlide slide_;
};

}  // namespace game
