#pragma once

#include "src/shell/BaseWindow.h"
#include "src/shell/DialogLook.h"

namespace game {

// The random lucky-box offer (window RandomGift), opened over the lobby while the day's offer is active. So
// far it only presents the offer and closes on "Bg/closeBtn" or, once entered, the back key. Layout parts:
// "Bg", "Bg/closeBtn". Main thread only.
class RandomGiftWindow : public BaseWindow {
public:
    RandomGiftWindow();
    void Awake() override;

    void OnClickClose();

protected:
    engine::Routine EnterAnimatoion() override;
    void OnEnter() override;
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
