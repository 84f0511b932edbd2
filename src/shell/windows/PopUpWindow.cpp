/*
 * Puts a fading window on the pop layer and sends its button and the back key through one animated
 * close.
 */
#include "src/shell/windows/PopUpWindow.h"

#include "src/shell/windows/UIManager.h"

namespace game {

PopUpWindow::PopUpWindow(float fadeSeconds, const char* closeButton)
    : FadingWindow(fadeSeconds), closeButton_(closeButton) {
    _windowLayer = UIWindowLayer::Pop;
}

void PopUpWindow::Awake() {
    FadingWindow::Awake();
    BindButton(closeButton_, [this] { OnClickClose(); });
}

void PopUpWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

void PopUpWindow::OnBack() {
    if (Interactable()) OnClickClose();
}

void PopUpWindow::OnDidExit() {
    FadingWindow::OnDidExit();
    // After the base step, so that OnClosed finds the exit's own work done.
    OnClosed();
}

}  // namespace game
