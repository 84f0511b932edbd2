#include "src/home/settings/SpecialThanksWindow.h"

#include "src/home/login/LoginTips.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/UIManager.h"

namespace game {

void SpecialThanksWindow::Awake() {
    BaseWindow::Awake();
    BindButton("Bg/btnContact", [this] { OnClickContact(); });
    BindButton("Bg/btnClose", [this] { OnClickClose(); });
}

void SpecialThanksWindow::OnEnter() { SetInteractable(false); }

engine::Routine SpecialThanksWindow::EnterAnimatoion() { return FadeWindow(1, kFadeSeconds, 0.0f); }

void SpecialThanksWindow::OnDidEnter() { SetInteractable(true); }
void SpecialThanksWindow::OnPause() { SetInteractable(false); }
void SpecialThanksWindow::OnResume() { SetInteractable(true); }
void SpecialThanksWindow::OnExit() { SetInteractable(false); }

engine::Routine SpecialThanksWindow::ExitAnimatoion() { return FadeWindow(0, kFadeSeconds); }

void SpecialThanksWindow::OnBack() {
    if (Interactable()) OnClickClose();
}

void SpecialThanksWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

void SpecialThanksWindow::OnClickContact() {
    if (!HttpNetWork::isLogin) {
        LoginTips::NeedLogin();
        return;
    }
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::Contact);
}

}  // namespace game
