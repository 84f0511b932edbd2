#pragma once

#include "engine/core/Object.h"
#include "src/shell/BaseWindow.h"
#include "src/shell/DialogLook.h"

namespace engine {
class Text;
}

namespace game {

// The lucky cash offer after a finished match or level (window RewardCash). The opener sets CashNum, Mode
// (1 career, 0 arena) and Level (arena entry id; 1 for the career) in the show callback; the window shows the
// cash and closes on its close button or the back key once entered. Whatever the player did, it sends
// "Msg_AdRewardClose" once it has closed, so the opener resumes. Layout parts: "Bg" (the panel that pops
// in), "Bg/cashNum", "Bg/closeBtn". Main thread only.
class RewardCashWindow : public BaseWindow {
public:
    RewardCashWindow();

    int CashNum = 0;
    int Mode = 0;
    int Level = 0;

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
    void OnDidExit() override;
    void OnBack() override;

private:
    DialogLook look_;
    engine::Handle<engine::Text> cashNum_;
};

}  // namespace game
