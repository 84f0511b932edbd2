#pragma once

#include <functional>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

// The career reset's confirm dialog (window ResetSure). The opener sets `cost` (the cash the reset is
// charged) and `OnClickContinueButton` in the show callback; "Continue" marks the showing confirmed and
// closes the dialog, and only after it has exited does the action run. "Cancel" and the back key close it
// with nothing run; each showing starts unconfirmed. Both closes keep it cached. Main thread.
//
// Layout parts: "Bg" with "price" (text), "btnContinue" and "btnCancel".
class ResetSureWindow : public PanelPopWindow {
public:
    static constexpr float kEnterSeconds = 0.3f;
    static constexpr float kExitSeconds = 0.2f;

    ResetSureWindow() : PanelPopWindow(kEnterSeconds, kExitSeconds) {}

    int cost = 0;
    std::function<void()> OnClickContinueButton;

    void Awake() override;

    void OnClickContinue();
    void OnClickCancel();

protected:
    void OnEnter() override;
    void OnDidExit() override;
    void OnBack() override;

private:
    engine::Handle<engine::Text> price;
    bool clickSure = false;
};

}  // namespace game
