#pragma once

#include "src/shell/windows/PopUpWindow.h"

namespace game {

// The thanks text with a way to the feedback form (window SpecialThanks); the form opens only for a player
// logged in to the server, else the login prompt. Layout parts under "Bg": "btnContact", "btnClose".
// Main thread.
class SpecialThanksWindow : public PopUpWindow {
public:
    SpecialThanksWindow() : PopUpWindow(kFadeSeconds, "Bg/btnClose") {}

    static constexpr float kFadeSeconds = 0.3f;

    void Awake() override;

    void OnClickContact();
};

}  // namespace game
