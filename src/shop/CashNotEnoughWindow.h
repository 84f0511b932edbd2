#pragma once

#include "src/shell/BaseWindow.h"
#include "src/shell/DialogLook.h"

namespace game {

// Tells the player that the cash is short (window CashNotEnough); the window that opened it stays below.
// Its close button, or the back key once it has entered, closes it into the window cache. Layout parts: "Bg"
// (the panel that pops in) and "Bg/closeBtn". Main thread only.
class CashNotEnoughWindow : public BaseWindow {
public:
    void Awake() override;

    void OnClickClose();

protected:
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    engine::Routine ExitAnimatoion() override;
    void OnBack() override;

private:
    DialogLook look_;
};

}  // namespace game
