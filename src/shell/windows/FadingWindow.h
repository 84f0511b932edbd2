#pragma once

#include "engine/anim/TweenHandle.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

// A window that fades in and out as a FadeInOutWindow does, but with one fade at a time: a fade begun while
// the other still runs takes over from where it stands. Derived windows that override a step call this
// one's.
class FadingWindow : public FadeInOutWindow {
protected:
    using FadeInOutWindow::FadeInOutWindow;

    engine::Routine EnterAnimatoion() override;
    engine::Routine ExitAnimatoion() override;

private:
    engine::Routine FadeTo(float alpha, float seconds);

    engine::TweenHandle fade_;
};

}  // namespace game
