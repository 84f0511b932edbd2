#pragma once

#include "src/shell/dialogs/DialogWindow.h"

namespace game {

struct NetResponse;

// The aim-aid purchase (window BuyAim), opened by the career HUD's aim button: 200 cash spent on the server
// arm the aim aid for the next shot. Too little cash opens CashNotEnough; a failed spend shows its error and
// leaves the dialog open. Whenever it has closed without the aid armed it tells the HUD to take taps on its
// aim button again ("Msg_EnableAimItem"). Layout parts: "Bg" (the panel that scales in), "Bg/continueBtn",
// "Bg/cancelBtn". Main thread only.
class BuyAimWindow : public DialogWindow {
public:
    static constexpr int kPrice = 200;
    static constexpr int kCashType = 1;  // the currency type of the spend request
    static constexpr float kExitSeconds = 0.3f;

    BuyAimWindow() : DialogWindow(kExitSeconds) {}

    void Awake() override;

    void OnClickCancel();
    void OnClickContinue();
    void OnGetRes(const NetResponse& data);

protected:
    void OnDidExit() override;
    void OnBack() override;

private:
    static void ShowError(const std::string& text);
};

}  // namespace game
