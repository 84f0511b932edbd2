#pragma once

#include "src/shell/windows/FadingWindow.h"

namespace game {

// The partner channel's first screen (window Health), whose content is art on its template: it fades in over
// 0.5 s, and 3 s after it has entered it starts its 0.5 s fade-out (closed animated, kept cached) and asks
// for the login window. The back key does nothing here.
class HealthWindow : public FadingWindow {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kShowSeconds = 3;

    HealthWindow() : FadingWindow(kFadeSeconds) {}

protected:
    void OnDidEnter() override;
    void OnBack() override {}

private:
    engine::Routine EnterLogin();
};

}  // namespace game
