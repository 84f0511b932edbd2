#include "src/rewards/EmailWindow.h"

#include "src/shell/UIManager.h"

namespace game {

void EmailWindow::Awake() {
    BaseWindow::Awake();
    BindButton("btnClose", [this] { OnClickClose(); });
}

void EmailWindow::OnEnter() { SetInteractable(false); }
engine::Routine EmailWindow::EnterAnimatoion() { return FadeWindow(1, kFadeSeconds, 0.0f); }
void EmailWindow::OnDidEnter() { SetInteractable(true); }
void EmailWindow::OnPause() { SetInteractable(false); }
void EmailWindow::OnResume() { SetInteractable(true); }
void EmailWindow::OnExit() { SetInteractable(false); }
engine::Routine EmailWindow::ExitAnimatoion() { return FadeWindow(0, kFadeSeconds); }

void EmailWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

void EmailWindow::OnBack() {
    if (Interactable()) OnClickClose();
}

}  // namespace game
