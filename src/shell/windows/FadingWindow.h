#pragma once

#include "engine/anim/TweenHandle.h"
#include "src/shell/windows/GatedWindow.h"

namespace game {

// A window that fades its opacity group in as it enters (set to 0, then linearly to 1) and out as it leaves
// (linearly to 0), each over its seconds (the same both ways unless given apart) and awaited to its end; its
// controls take touches only from its did-enter to its exit, and not while a pop window covers it. A fade
// begun while the other still runs takes over from where it stands. Derived windows that override a step call
// this one's.
class FadingWindow : public GatedWindow {
public:
    float FadeSeconds() const { return fadeSeconds_; }
    float ExitFadeSeconds() const { return exitSeconds_; }

protected:
    explicit FadingWindow(float fadeSeconds) : FadingWindow(fadeSeconds, fadeSeconds) {}
    FadingWindow(float enterSeconds, float exitSeconds)
        : fadeSeconds_(enterSeconds), exitSeconds_(exitSeconds) {}

    engine::Routine EnterAnimatoion() override;
    engine::Routine ExitAnimatoion() override;

private:
    engine::Routine FadeTo(float alpha, float seconds);

    float fadeSeconds_;
    float exitSeconds_;
    engine::TweenHandle fade_;
};

}  // namespace game
