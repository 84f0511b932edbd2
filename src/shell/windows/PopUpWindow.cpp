#include "src/shell/windows/PopUpWindow.h"

#include "src/shell/windows/UIManager.h"

namespace game {

PopUpWindow::PopUpWindow() : FadingWindow(kFadeSeconds) { _windowLayer = UIWindowLayer::Pop; }

void PopUpWindow::Awake() {
    FadingWindow::Awake();
    BindButton("btnClose", [this] { OnClickClose(); });
}

void PopUpWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

void PopUpWindow::OnBack() {
    if (Interactable()) OnClickClose();
}

void PopUpWindow::OnDidExit() {
    FadingWindow::OnDidExit();
    OnClosed();
}

}  // namespace game
