/*
 * Leads the ways of leaving a wheel window, a tap, the back key or a message, into CloseTo, which
 * closes the window and shows Home on the chosen page. The first close of a showing wins: it sets
 * closing_, which stays set until OnEnter clears it for the next one. The enter, pause, resume and
 * exit hooks switch input. Work that must follow however the window was closed sits in OnDidExit
 * rather than in CloseTo.
 */
#include "src/rewards/WheelWindow.h"

#include <utility>

#include "src/home/lobby/HomeWindow.h"
#include "src/platform/SDKManager.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/UIManager.h"
#include "src/shell/UnsafeMsgCenter.h"

namespace game {

void WheelWindow::Awake() {
    BaseWindow::Awake();
    BindButton("btnClose", [this] { OnClickClose(); });
}

void WheelWindow::Listen(bool on) {
    // One table serves attaching and detaching, so a message added here is also removed again when
    // the window's events are taken down.
    static constexpr std::pair<const char*, void (WheelWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_HomeCloseWheelWindow, &WheelWindow::OnHomeCloseWheel},
        {MessageDefine::Msg_HomeShowPage, &WheelWindow::OnHomeShowPage},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, table);
}

void WheelWindow::RegisterWindowEvent() { Listen(true); }
void WheelWindow::RemoveWindowEvent() { Listen(false); }

void WheelWindow::OnEnter() {
    SetInteractable(false);
    closing_ = false;
}
void WheelWindow::OnDidEnter() { SetInteractable(true); }
void WheelWindow::OnPause() { SetInteractable(false); }
void WheelWindow::OnResume() { SetInteractable(true); }
void WheelWindow::OnExit() { SetInteractable(false); }

void WheelWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    SDKManager::SetChallengeEnable(true);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_InitDot);
}

void WheelWindow::OnBack() {
    // The back key counts only while the window takes input; the two messages close it even when
    // input is off.
    if (Interactable()) CloseTo(HomePageEnum::Match);
}

void WheelWindow::OnClickClose() { CloseTo(HomePageEnum::Match); }
void WheelWindow::OnHomeCloseWheel(const funmsg::Payload&) { CloseTo(HomePageEnum::Match); }

void WheelWindow::OnHomeShowPage(const funmsg::Payload& payload) {
    const HomePageEnum* page = PayloadAs<HomePageEnum>(payload);
    if (page && *page == HomePageEnum::Shop) CloseTo(HomePageEnum::Shop);
}

void WheelWindow::CloseTo(HomePageEnum page) {
    UIManager* ui = UIManager::Instance();
    // Leaving before closing_ is set matters when there is no UIManager: a later attempt can still
    // close the window.
    if (closing_ || !ui) return;
    closing_ = true;
    ui->Close(WindowName());
    ui->Show(UIWindowName::Home, true, [page](BaseWindow* window) {
        if (auto* home = dynamic_cast<HomeWindow*>(window)) home->page = page;
    });
}

}  // namespace game
