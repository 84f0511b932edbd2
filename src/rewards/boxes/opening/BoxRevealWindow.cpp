#include "src/rewards/boxes/opening/BoxRevealWindow.h"

#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

void Music(const char* path) {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_LobbyBGM, MicData{path, true});
}

}  // namespace

BoxRevealWindow::BoxRevealWindow() { _windowLayer = UIWindowLayer::Pop; }

void BoxRevealWindow::RegisterWindowEvent() {
    UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_HomeShowPage,
                                         funmsg::Bind(this, &BoxRevealWindow::OnHomeShowPage));
}

void BoxRevealWindow::RemoveWindowEvent() {
    UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_HomeShowPage,
                                       funmsg::Bind(this, &BoxRevealWindow::OnHomeShowPage));
}

void BoxRevealWindow::OnHomeShowPage(const funmsg::Payload&) {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), false, true);
}

void BoxRevealWindow::OnClickOK() {
    SetInteractable(false);
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, true);
}

void BoxRevealWindow::OnEnter() {
    SetInteractable(false);
    Music("cardpack_ui");
}

void BoxRevealWindow::OnPause() { SetInteractable(false); }
void BoxRevealWindow::OnResume() { SetInteractable(true); }
void BoxRevealWindow::OnExit() { SetInteractable(false); }

engine::Routine BoxRevealWindow::ExitAnimatoion() { co_await FadeWindow(0, kFadeSeconds); }

void BoxRevealWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    Music("lobby_bgm");
}

}  // namespace game
