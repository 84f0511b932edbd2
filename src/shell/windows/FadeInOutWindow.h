#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shell/windows/GatedWindow.h"

namespace game {

// A gated window that fades in as it enters (opacity 0, then linearly to 1) and out as it leaves (linearly
// to 0), over seconds of its own each way, each awaited to its end. Each fade is a tween of its own owned by
// the window: one begun while the other still runs does not stop it (FadingWindow's does). A derived window
// may replace a step (one that enters its own way keeps the fade-out).
class FadeInOutWindow : public GatedWindow {
public:
    float FadeSeconds() const { return enterSeconds_; }
    float ExitFadeSeconds() const { return exitSeconds_; }

protected:
    explicit FadeInOutWindow(float seconds) : FadeInOutWindow(seconds, seconds) {}
    FadeInOutWindow(float enterSeconds, float exitSeconds)
        : enterSeconds_(enterSeconds), exitSeconds_(exitSeconds) {}

    engine::Routine EnterAnimatoion() override;
    engine::Routine ExitAnimatoion() override;

private:
    float enterSeconds_;
    float exitSeconds_;
};

// A fading window whose panel "Bg" also pops in as it enters: scale 0 to 1 with an out-back ease over the
// fade-in's seconds. Without the panel (logged as a template fault) it only fades.
class PanelPopWindow : public FadeInOutWindow {
public:
    void Awake() override;

protected:
    using FadeInOutWindow::FadeInOutWindow;

    engine::Routine EnterAnimatoion() override;

private:
    engine::Handle<engine::RectTransform> panel_;
};

}  // namespace game
