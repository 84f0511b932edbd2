/*
 * Adds a feedback button to the basic pop-up and checks HttpNetWork::isLogin at each tap, so a
 * login made while the window is open counts.
 */
#include "src/home/settings/SpecialThanksWindow.h"

#include "src/net/HttpNetWork.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void SpecialThanksWindow::Awake() {
    PopUpWindow::Awake();
    BindButton("Bg/btnContact", [this] { OnClickContact(); });
}

void SpecialThanksWindow::OnClickContact() {
    if (!HttpNetWork::isLogin) {
        Tips::NeedLogin();
        return;
    }
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::Contact);
}

}  // namespace game
