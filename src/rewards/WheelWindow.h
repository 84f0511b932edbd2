#pragma once

#include "src/home/lobby/HomePageEnum.h"
#include "src/shell/BaseWindow.h"
#include "src/shell/UnsafeMsgCenter.h"

namespace game {

// What the lucky wheel and the super wheel share: both stand in for the home screen, which closed when the
// wheel opened. Closed by their close button ("btnClose"), the back key or "Msg_HomeCloseWheelWindow", they
// open `Home` again on Match; "Msg_HomeShowPage" with Shop opens it on the Shop page instead. However they
// were closed, once gone they allow deep-link challenges again and send "Msg_InitDot". Main thread.
class WheelWindow : public BaseWindow {
public:
    void Awake() override;
    void OnClickClose();

protected:
    void RegisterWindowEvent() override;
    void RemoveWindowEvent() override;
    void OnEnter() override;
    void OnDidEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    void OnDidExit() override;
    void OnBack() override;

private:
    void Listen(bool on);
    void OnHomeCloseWheel(const funmsg::Payload&);
    void OnHomeShowPage(const funmsg::Payload&);
    void CloseTo(HomePageEnum page);

    bool closing_ = false;  // one return to the home screen per showing
};

// Window LuckyWheel.
class LuckyWheelWindow : public WheelWindow {};
// Window SuperWheel.
class LuckyWheelSuperWindow : public WheelWindow {};

}  // namespace game
