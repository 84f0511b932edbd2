/*
 * Plays the dialog's enter and exit looks and takes input only while it is fully entered and not
 * paused. The close button and the back key both end in OnClickClose, which hands the closing to
 * the window manager.
 */
#include "src/shop/CashNotEnoughWindow.h"

#include "engine/core/GameObject.h"
#include "src/shell/UIManager.h"

namespace game {

void CashNotEnoughWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    look_.Bind(root, GetCanvasGroup());
    BindButton("Bg/closeBtn", [this] { OnClickClose(); });
}

void CashNotEnoughWindow::OnEnter() { SetInteractable(false); }
engine::Routine CashNotEnoughWindow::EnterAnimatoion() { return look_.ScaleAndFadeIn(); }
void CashNotEnoughWindow::OnDidEnter() { SetInteractable(true); }
void CashNotEnoughWindow::OnPause() { SetInteractable(false); }
void CashNotEnoughWindow::OnResume() { SetInteractable(true); }

void CashNotEnoughWindow::OnExit() {
    SetInteractable(false);
    look_.FinishEnter();
}

engine::Routine CashNotEnoughWindow::ExitAnimatoion() { return look_.FadeOut(); }

void CashNotEnoughWindow::OnBack() {
    // During the enter, a pause or the exit, input is off and the back key does nothing.
    if (Interactable()) OnClickClose();
}

void CashNotEnoughWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::CashNotEnough, true, false);
}

}  // namespace game
