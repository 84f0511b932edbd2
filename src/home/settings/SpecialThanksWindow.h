#pragma once

#include "src/shell/BaseWindow.h"

namespace game {

// The thanks text with a way to the feedback form (window SpecialThanks); the form opens only for a player
// logged in to the server, else the login prompt. Layout parts under "Bg": "btnContact", "btnClose".
// Main thread.
class SpecialThanksWindow : public BaseWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;

    void Awake() override;

    void OnClickClose();
    void OnClickContact();

protected:
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    engine::Routine ExitAnimatoion() override;
    void OnBack() override;
};

}  // namespace game
