#pragma once

#include "src/shell/windows/FadingWindow.h"

namespace game {

// The thanks text with a way to the feedback form (window SpecialThanks); the form opens only for a player
// logged in to the server, else the login prompt. Layout parts under "Bg": "btnContact", "btnClose".
// Main thread.
class SpecialThanksWindow : public FadingWindow {
public:
    SpecialThanksWindow() : FadingWindow(kFadeSeconds) {}

    static constexpr float kFadeSeconds = 0.3f;

    void Awake() override;

    void OnClickClose();
    void OnClickContact();

protected:
    void OnBack() override;
};

}  // namespace game
