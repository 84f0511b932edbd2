#pragma once

#include <functional>

#include "src/shell/dialogs/DialogLook.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

// A pop-up dialog with the DialogLook that takes input once it has entered or been resumed, and whose close
// by OnClick (its button or the back key) runs `OnClickButton` once, after it has faded out and been parked;
// closed by any other route it runs nothing. Closed while entering, it jumps the entry to its end first.
// Derived windows that override a step call this one's.
class ActionDialog : public BaseWindow {
public:
    // Runs once after a close through OnClick, then is cleared.
    std::function<void()> OnClickButton;

    void OnClick();

    void Awake() override;

protected:
    ActionDialog();

    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnResume() override;
    void OnExit() override;
    engine::Routine ExitAnimatoion() override;
    void OnDidExit() override;
    void OnBack() override;

    DialogLook look_;

private:
    bool clicked_ = false;
};

}  // namespace game
