/*
 * Connects the shared dialog look to a gated window's steps and routes the back key through the
 * virtual OnClickClose, so a derived close applies to both.
 */
#include "src/shell/dialogs/DialogWindow.h"

#include "src/shell/windows/UIManager.h"

namespace game {

void DialogWindow::Awake() {
    GatedWindow::Awake();
    look_.Bind(*GetGameObject(), GetCanvasGroup());
}

engine::Routine DialogWindow::EnterAnimatoion() { return look_.ScaleAndFadeIn(); }

void DialogWindow::OnExit() {
    GatedWindow::OnExit();
    look_.FinishEnter();
}

engine::Routine DialogWindow::ExitAnimatoion() {
    // Without seconds the routine finishes without waiting.
    if (exitFadeSeconds_) co_await look_.FadeOut(*exitFadeSeconds_);
}

void DialogWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

void DialogWindow::OnBack() {
    if (Interactable()) OnClickClose();
}

}  // namespace game
